#pragma once

#include "app/widgets/candy_button.h"
#include "platform/ui/widgets.h"
#include "tutorials/ui/overlay/tutorial_config.h"

/// The dim of a tutorial window, with the spotlight cut into it.
class TutorialOverlay : public Component {
public:
    void setDepth(int depth) { panel_->setDepth(depth); }
    /// The ellipse within that world rectangle stays clear.
    void setSpotlight(Rect area);
    void hide();

private:
    void onFirstFrame() override;

    Child<Panel> panel_{this};
    Child<Widget> node_{this, "dim"};
};

/// The heroine, with the card that holds a step's words.
class TutorialGirl : public Component {
public:
    void init(const TutorialConfig& config);
    void setText(std::string_view text) { label_->setText(text); }
    /// Null in the designs that have none.
    GGButton* continueButton() const;
    /// Takes the height nearest to the wanted one at which she leaves an area clear.
    void standClearOf(Rect area, float wantedY);

private:
    Child<Widget> frame_{this};
    Child<StateLayout> designs_{this};
    Child<Label> label_{this, "tutorialText"};
    Child<GGButton> continueButton_{this, "tutorialContinue"};
    Child<SceneObject> heroSprite_{this, "heroSprite"};
    bool hasContinueButton_ = false;
};

/// All of a tutorial window that lies over the dim: the speaker, the skip button and the arrow.
class TutorialContent : public Component {
public:
    void init(const TutorialConfig& config);
    void setDepth(int depth) { panel_->setDepth(depth); }
    /// Shows the arrow, moved by that much from where its configuration puts it.
    void positionTutorialArrow(const TutorialArrowConfig& config, Vec2 shift);
    void hide(CallbackVoid callback);

    TutorialGirl& girl() const { return *girl_; }
    GGButton& skipButton() const { return *skipButton_; }
    TutorialArrow& tutorialArrow() const { return *tutorialArrow_; }

private:
    void onFirstFrame() override;

    Child<Panel> panel_{this};
    Child<StateLayout> skipPlaces_{this};
    Child<Widget> tapToContinue_{this, "tapToContinue"};
    Child<TutorialGirl> girl_{this};
    Child<CandyButton> skipButton_{this, "tutorialSkip"};
    Child<TutorialArrow> tutorialArrow_{this};
};
