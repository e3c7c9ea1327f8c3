#pragma once

#include "app/scenes/pop_up.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/widgets.h"
#include "world_view/decor_chooser/choose_decor_route.h"

/// How the chooser marks the way to a variant.
NAMED_ENUM(DecorIconMode, Free, Video = 2, RealMoney, Crystals = 5);

/// One variant in the chooser's row.
class ChooseDecorOneItem : public Component {
public:
    void init(const DecorVariantState& variant, Ref<Sprite> decorSprite);
    void setSelected(bool isSelected);
    GGButton& button() const { return *button_; }

private:
    Child<GGButton> button_{this};
    Child<StateLayout> selection_{this};
    Child<SpriteWidget> icon_{this, "icon"};
    Child<StateLayout> oneItemStateLayout_{this, "purchaseModeIcon"};
};

/// The bubble over the selected variant that tells what it takes.
class ChooseDecorInfoLabel : public Component {
public:
    void setVideoMode();
    void setCrystalsMode(int price);

private:
    Child<Label> infoLabel_{this, "infoLabel"};
    Child<StateLayout> infoPanelStateLayout_{this};
};

/// The row of variants from which the player picks a decor while the world previews each. Its route
/// takes every decision.
class ChooseDecorPopUp : public PopUp {
public:
    using Params = ChooseDecorParams;

    void init(ChooseDecorRoute& route);
    void selectItem(int index, bool isInitial = true);
    /// Where a price flies to.
    Vec2 infoLabelPosition() const { return infoLabel_->sceneObject().worldPosition(); }

    bool needsTopPanel() const override { return true; }
    bool canAcceptClicks() const override { return PopUp::canAcceptClicks() && !route_->isBusy(); }
    bool isSnapshotsAllowed() const override { return false; }

private:
    void onPopUpFullyVisible() override;
    void initDecorItem(int index);
    /// Clicks count only while it accepts them.
    void onClick(GGButton& button, CallbackVoid action);
    void setScrollToDisplayItem(const Widget& item);
    void showInfoPanel(int index);

    Child<ScrollView> scroll_{this};
    Child<Table> itemList_{this, "itemList"};
    Child<SceneObject> arrows_{this, "arrows"};
    Child<GGButton> yesButton_{this, "yesButton"};
    Child<GGButton> noButton_{this, "noButton"};
    Child<GGButton> watchButton_{this, "watchButton"};
    Child<ChooseDecorInfoLabel> infoLabel_{this};

    Ref<ChooseDecorRoute> route_;
    std::vector<Ref<ChooseDecorOneItem>> decors_;
};
