#include "world_view/task_popup/tasks_progress_marks.h"

#include "core/tween/tween_manager.h"
#include "economy/rewards/transaction_benefit_processor.h"
#include "platform/base/arithmetic.h"

REGISTER_COMPONENT(TasksGroupPin);
REGISTER_COMPONENT(TasksMilestoneReward);

void TasksGroupPin::init(EpisodeTaskType taskType, bool isGroupCompleted) {
    pinLayout_->setState(isGroupCompleted ? TasksGroupState::Completed : TasksGroupState::HasTasks);
    groupIcon_->setState(taskType);
}

void TasksGroupPin::fitInto(float stretch) {
    constexpr float SMALLEST = 0.62f;
    widget_->setScale(Math::clamp(stretch / widget_->width(), SMALLEST, 1.0f));
}

void TasksGroupPin::completePinAnimation() {
    const Vec2 rest = sceneObject().position();
    UTweenManager::of(*this).runAction(this,
                                       UTweenAction::MoveTo(0.14f, rest + Vec2{0, 20})
                                           .then(UTweenAction::ScaleTo(0.08f, 1.25f))
                                           .then(UTweenAction::CallFunc([this] {
                                               pinLayout_->setState(TasksGroupState::Completed);
                                           }))
                                           .then(UTweenAction::ScaleTo(0.08f, 1))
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
