#pragma once

#include "framework/ui/prize_contract.h"
#include "platform/scene/component.h"

class GGButton;
class SkeletonWidget;
class TutorialArrow;

/// The shine of the inventory button when an item goes in or comes out, and its pin for a stored
/// item that a task needs.
class ButtonInventoryAnimations : public Component {
public:
    void activateTaskPin(bool isActive) { taskPin_->setActive(isActive); }
    void playOutOfStorageShine() { playShine("storage", 5); }
    void playPutInStorageShine() { playShine("put_in", 2); }

private:
    Task<void> playShine(std::string clip, int times);

    Child<SkeletonWidget> shineAnimation_{this, "shineAnimation"};
    Child<SceneObject> taskPin_{this, "taskPin"};
};

/// A button that a tutorial can point at.
class ButtonWithTutorial : public Component {
public:
    GGButton& tutorialButton() const { return *tutorialButton_; }
    void setArrowVisible(bool isVisible);

private:
    void onCreated() override { setArrowVisible(false); }

    Child<GGButton> tutorialButton_{this};
    Child<TutorialArrow> tutorialArrow_{this};
};

/// Such a button that prizes can also fly to.
class PrizeDestinationTutorialButton : public ButtonWithTutorial, public IPrizeDestination {
public:
    ITesselButton* button() const override;
    SceneObject& destination() const override;
    bool isRequested() const override { return true; }
    SubjectLocker::Lock requestDestination(const SubjectContextRef&) override { return {}; }
};
