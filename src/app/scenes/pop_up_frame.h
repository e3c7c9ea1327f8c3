#pragma once

#include "app/widgets/gg_button.h"
#include "platform/base/named_enum.h"
#include "platform/ui/label.h"

class UTweenAction;

/// The card of a pop-up, with its title and its close button.
class PopUpBackground : public Component {
public:
    /// These two play its sounds.
    void show();
    void hide();

    SpriteWidget& sprite() const { return *sprite_; }
    /// Null where the layout has none.
    Label* popUpTitle() const { return popUpTitle_.get(); }
    GGButton* closeButton() const { return closeButton_.get(); }
    void hideCloseButton();
    /// While another pop-up lies over this one, its ribbon and close button give way to that
    /// one's, so that only one title and one close button show.
    void setCovered(bool covered);

    SignalVoid signalOnClose;

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;

    Child<SpriteWidget> sprite_{this};
    OptionalChild<Label> popUpTitle_{this, "popUpTitle"};
    OptionalChild<GGButton> closeButton_{this, "closeButton"};
    /// What holds the title.
    OptionalChild<Widget> ribbon_{this, "ribbon"};
    bool closeButtonHidden_ = false;
    std::string soundOnOpen_ = "popup_open";
    std::string soundOnClose_ = "popup_close";
};

NAMED_ENUM(PopUpSize, Small, Big, BlackPopUp, Custom, BigSquare, SmallRectangle, MiddleRectangle);

/// The part of a pop-up that slides or fades in and out.
class PopUpHolder : public Component {
public:
    /// Only the first call counts.
    void hide(CallbackVoid callback);
    /// Takes the standard size and place of its `popUpSize`.
    void updateSize();
    void setBackground(const Ref<Sprite>& sprite);
    void setCloseButtonBackground(const Ref<Sprite>& sprite);
    /// Has an effect until its first frame.
    void setForceFadeIn(bool fadeIn) { forceFadeIn_ = fadeIn; }
    Widget& widget() const { return *widget_; }

    SignalVoid signalOnMoveInFinished;

private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;
    Routine moveIn();
    Routine fadeIn();
    Routine appear(UTweenAction entrance);
    Vec2 offScreenPosition(float direction) const;

    Child<Widget> widget_{this};
    OptionalChild<PopUpBackground> background_{this};
    PopUpSize popUpSize_ = PopUpSize::Custom;
    bool forceFadeIn_ = false;
    bool moveBottomToTop_ = false;
    bool hideStarted_ = false;
};
