#pragma once

#include <string>
#include <vector>

#include "core/callbacks/signal.h"
#include "framework/subjects/subject.h"
#include "framework/ui/prize_contract.h"
#include "platform/base/named_enum.h"
#include "platform/scene/component.h"

class GGButton;
class Label;
class TutorialArrow;

/// The button that leads to the tasks: into their pop-up on the map, back to the map on a board.
class TaskIcon : public Component, public IPrizeDestination {
public:
    /// From now on it answers taps.
    void createTaskIcon();
    void hideArrow();
    GGButton& taskButton() const { return *taskButton_; }

    SignalVoid signalTaskIconClick;
    /// Called before the signal, at the next tap only.
    CallbackVoid hookOnClick;

    ITesselButton* button() const override;
    SceneObject& destination() const override;
    bool isRequested() const override { return true; }
    SubjectLocker::Lock requestDestination(const SubjectContextRef&) override { return {}; }

private:
    void onFirstFrame() override;
    void onDestroyed() override { hookOnClick = nullptr; }
    void onClick();

    Child<GGButton> taskButton_{this};
    OptionalChild<TutorialArrow> arrow_{this};
};

/// A badge that hops every few seconds, and may show a number.
class AttentionIcon : public Component {
public:
    void setNumber(int number);

private:
    void configure(const Attributes& attributes) override;
    void onEnabled() override;
    void onDisabled() override;

    Child<Widget> moveWidget_{this, "moveWidget"};
    OptionalChild<Label> activeNumber_{this, "count"};
    /// The height of a hop, in widths of the badge.
    float animateAmplitude_ = 1.5f;
    bool disableAnimation_ = false;
};

NAMED_ENUM(AttentionIconSubscriptionType, ActiveTaskController, ConcreteTaskControllers);

/// Shows on a badge how many map tasks are ready to be finished: in the scene's own line, or in the
/// lines named by `taskControllerIds`. The template is `<taskAttentionBadge>`.
class TaskAttentionIconHolder : public Component {
private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;
    void refresh();

    Child<AttentionIcon> taskAttentionIcon_{this};
    AttentionIconSubscriptionType subscriptionType_ =
        AttentionIconSubscriptionType::ActiveTaskController;
    /// Separated by spaces.
    std::string taskControllerIds_;
    bool excludeActiveTaskController_ = false;
    std::vector<IBehaviorSubjectReadonly<int>> counts_;
};
