#pragma once

#include "app/widgets/candy_label.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/tab_button.h"
#include "platform/scene/state_layout.h"

NAMED_ENUM(LockedFeatureInfoLayout, NameAndRequirements, Requirements);

/// The bubble that tells what unlocks a feature: a `<lockBubble>`. A tap on it hides it.
class LockedFeatureInfoWidget : public Component {
public:
    void init(std::string_view featureName, std::string_view requirementText,
              LockedFeatureInfoLayout infoLayout);
    void showWidget();
    void hideWidget(bool immediate = false);
    void toggle();
    bool isShown() const { return isShown_; }

    SignalVoid signalOnClick;

private:
    void onCreated() override;

    Child<SceneObject> node_{this, "bubble"};
    Child<GGButton> button_{this, "bubbleButton"};
    Child<CandyLabel> featureLabel_{this, "featureLabel"};
    Child<CandyLabel> requirementLabel_{this, "requirementLabel"};
    Child<StateLayout> infoLabelsLayout_{this};
    bool isShown_ = false;
};

/// The button of a feature that may still be locked. It holds a `GGButton` with a sprite named
/// "icon", a `<lockOverlay>` and a `<lockBubble>`. Without the settings `lockedSprite` and
/// `unlockedSprite`, the icon turns grey while it is locked.
class LockedFeatureButton : public Component {
public:
    /// Switched on at all.
    virtual bool isFeatureEnabled() const = 0;
    /// Unlocked now.
    virtual bool isFeatureActive() const = 0;
    virtual std::string featureName() const = 0;
    virtual std::string featureRequirement() const = 0;

    GGButton& button() const { return *button_; }
    void refreshButtonLockOverlay();
    void switchUnlockInfoWidgetVisibility() { unlockInfoWidget_->toggle(); }
    /// Its owner is hiding, and the bubble goes at once.
    void onHide();
    /// Keeps at most one bubble of a group of buttons open.
    void onGroupButtonClick(const LockedFeatureButton& groupButton);

    /// On every tap, locked or not.
    SignalVoid signalOnClick;

protected:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;

private:
    void onButtonClick();

    Child<GGButton> button_{this};
    Child<LockedFeatureInfoWidget> unlockInfoWidget_{this};
    Child<SpriteWidget> buttonIcon_{this, "icon"};
    Child<SceneObject> lockOverlay_{this, "lockOverlay"};
    Ref<Sprite> lockedSprite_;
    Ref<Sprite> unlockedSprite_;
};

/// A tab that answers a tap with its bubble for as long as it is locked.
class LockedFeatureTabButton : public TabButton {
public:
    virtual bool isFeatureActive() const = 0;
    virtual std::string featureRequirement() const = 0;

protected:
    void onInit() override;
    void onButtonClick() override;

private:
    Child<SceneObject> lockOverlay_{this, "lockOverlay"};
    Child<LockedFeatureInfoWidget> unlockInfoWidget_{this};
};
