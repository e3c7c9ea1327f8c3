/*
 * Sets up the pins and rewards that stand along a task progress bar, and plays the hop that marks
 * a group as finished.
 */
#include "world_view/task_popup/tasks_progress_marks.h"

#include "core/tween/tween_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"

REGISTER_COMPONENT(TasksGroupPin);
REGISTER_COMPONENT(TasksMilestoneReward);

void TasksGroupPin::init(EpisodeTaskType taskType, bool isGroupCompleted) {
    pinLayout_->setState(isGroupCompleted ? TasksGroupState::Completed : TasksGroupState::HasTasks);
    groupIcon_->setState(taskType);
}

void TasksGroupPin::standAt(float x, float lift, float scale) {
    // The lift adds to the current height, so a repeated call climbs further: from y 10 a lift of
    // 5 gives 15, then 20.
    sceneObject().setPosition(Vec2{x, sceneObject().position().y + lift});
    widget_->setScale(scale);
}

void TasksGroupPin::completePinAnimation() {
    // Position and scale are read before the hop starts because its last steps return to them; at
    // scale 0.8 the pin swells to 1.0 and comes back.
    const Vec2 rest = sceneObject().position();
    const float size = widget_->scale().x;
    UTweenManager::of(*this).runAction(this,
                                       UTweenAction::MoveTo(0.14f, rest + Vec2{0, 20})
                                           .then(UTweenAction::ScaleTo(0.08f, 1.25f * size))
                                           .then(UTweenAction::CallFunc([this] {
                                               // The completed look appears 0.22 seconds in, at the
                                               // top of the hop and at the largest size.
                                               pinLayout_->setState(TasksGroupState::Completed);
                                           }))
                                           .then(UTweenAction::ScaleTo(0.08f, size))
                                           .then(UTweenAction::MoveTo(0.05f, rest)));
}

void TasksMilestoneReward::init(const TransactionBenefit& benefit, SceneObject& infoWidgetPlace,
                                const std::string& icon, bool isClaimed,
                                PrizeInfoButton::Alignment infoAlignment) {
    if (!icon.empty()) {
        rewardIcon_->setImage(icon);
    }
    claimedIcon_->setActive(isClaimed);
    infoButton_->init(TransactionBenefitProcessor::Instance().getTransactionItems(benefit),
                      infoWidgetPlace, infoAlignment);
}
