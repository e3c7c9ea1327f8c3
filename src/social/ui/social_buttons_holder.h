#pragma once

#include "app/widgets/gg_button.h"
#include "framework/ui/prize_contract.h"
#include "platform/scene/state_layout.h"

class LockedFeatureButton;
class Sprite;
class SpriteWidget;

NAMED_ENUM(SocialFeaturesCountLayout, One, Two);

/// A round button that folds out up to two feature buttons. The buttons under "subButtons" take
/// the slots under "slots" in order, if their features are switched on. Prizes for the player's
/// picture fly to its round button.
class SocialButtonsHolder : public Component, public IPrizeDestination {
public:
    /// The scene's holder while it is shown, or null.
    static SocialButtonsHolder* findShown(SceneObject& scene);

    ITesselButton* button() const override { return socialButton_.get(); }
    SceneObject& destination() const override { return socialButton_->sceneObject(); }
    bool isRequested() const override { return true; }
    SubjectLocker::Lock requestDestination(const SubjectContextRef&) override { return {}; }

    /// Places the buttons whose features are on; false when none or too many are.
    bool tryInitSubButtonsLayout();
    void setSubButtonsVisibility(bool visible);
    Task<void> showSubButtons();
    Task<void> hideSubButtons(bool immediate);
    void onButtonClick();
    void onSubButtonClick(const LockedFeatureButton& button);
    /// Closes the bubble of whichever feature button has one open, and leaves the buttons out.
    void hideBubbles();

    bool isSubButtonsShown() const { return isSubButtonsShown_; }
    GGButton& socialButton() const { return *socialButton_; }
    /// The placed button of that type, or null.
    template <class T>
    T* findPlaced() const {
        for (LockedFeatureButton* button : enabledFeatureButtons_) {
            if (auto* found = dynamic_cast<T*>(button)) {
                return found;
            }
        }
        return nullptr;
    }

    /// After every tap on the round button.
    SignalVoid signalOnClick;

private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;

    Child<GGButton> socialButton_{this, "socialButton"};
    Child<SceneObject> node_{this, "node"};
    Child<SpriteWidget> buttonIcon_{this, "socialButton/icon"};
    Child<StateLayout> featureButtonsLayout_{this, "node"};
    Child<SceneObject> subButtons_{this, "subButtons"};
    Child<SceneObject> buttonHolders_{this, "slots"};
    /// Holds the counter of unread requests on the closed button.
    OptionalChild<SceneObject> requestPin_{this, "requestPin"};
    Ref<Sprite> normalIcon_;
    Ref<Sprite> foldoutIcon_;
    std::vector<LockedFeatureButton*> enabledFeatureButtons_;
    bool isSubButtonsShown_ = false;
};
