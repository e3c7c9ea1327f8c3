/*
 * Runs the tasks button and the badge that counts tasks ready to finish. A tap on the button runs
 * the one-time hook, then the signal, then hides the tutorial arrow. The badge's holder gathers
 * its count subjects once, on its first frame, and a change in one of them leads to refresh(),
 * which sums them all and passes the total to the AttentionIcon. That icon repeats its hop from
 * when it is enabled until it is disabled.
 */
#include "world_view/task_icon.h"

#include "app/scenes/game_scene.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/tutorial_arrow.h"
#include "core/tween/tween_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/strings.h"
#include "platform/ui/widgets.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world_view/task_popup/task_pop_up_lessons.h"

REGISTER_COMPONENT(TaskIcon);
REGISTER_COMPONENT(AttentionIcon);
REGISTER_COMPONENT(TaskAttentionIconHolder);

void TaskIcon::createTaskIcon() {
    taskButton_->signalOnClick().AddListener(this, [this] { onClick(); });
}

void TaskIcon::onFirstFrame() {
    if (!Provided<ITaskPopUpLessons>::get().isTimeToShowTasksArrow()) {
        hideArrow();
    }
}

void TaskIcon::onClick() {
    // The hook is emptied before it runs, so a hook that sets hookOnClick again keeps the new one
    // for the next tap.
    std::exchange(hookOnClick, nullptr)();
    signalTaskIconClick.Invoke();
    hideArrow();
}

void TaskIcon::hideArrow() {
    if (arrow_) {
        arrow_->sceneObject().setActive(false);
    }
}

ITesselButton* TaskIcon::button() const {
    return taskButton_.get();
}

SceneObject& TaskIcon::destination() const {
    return taskButton_->sceneObject();
}

void AttentionIcon::configure(const Attributes& attributes) {
    attributes.read("animateAmplitude", animateAmplitude_);
    attributes.read("disableAnimation", disableAnimation_);
}

void AttentionIcon::setNumber(int number) {
    if (activeNumber_) {
        activeNumber_->setText(std::to_string(number));
    }
}

void AttentionIcon::onEnabled() {
    if (disableAnimation_) {
        return;
    }
    // With a badge 40 wide and the default amplitude of 1.5, the hop rises to 60 in 0.4 s, dips to
    // -6, settles at 0 and rests 5 s, so one round takes 5.55 s.
    const float height = animateAmplitude_ * moveWidget_->width();
    const UTweenAction hop = UTweenAction::MoveTo(0.4f, 0, height)
                                 .eased(Easing::EaseOut)
                                 .then(UTweenAction::MoveTo(0.1f, 0, -height * 0.1f))
                                 .then(UTweenAction::MoveTo(0.05f, 0, 0))
                                 .then(UTweenAction::DelayTime(5));
    UTweenManager::of(*this).runAction(moveWidget_, UTweenAction::RepeatForever(hop));
}

void AttentionIcon::onDisabled() {
    // Stopping the endless loop keeps the next onEnabled() from starting a second one on top of
    // it. A badge with disableAnimation_ set has started no tween here, so a missing manager is
    // fine.
    if (UTweenManager* tween = sceneObject().component<UTweenManager>()) {
        tween->stopAllActions(moveWidget_);
    }
}

void TaskAttentionIconHolder::configure(const Attributes& attributes) {
    attributes.read("subscriptionType", subscriptionType_);
    attributes.read("taskControllerIds", taskControllerIds_);
    attributes.read("excludeActiveTaskController", excludeActiveTaskController_);
}

void TaskAttentionIconHolder::onFirstFrame() {
    const GameScene* scene = sceneObject().findInParents<GameScene>();
    scene = scene ? scene : GameScene::activeScene();
    const Ref<WorldTaskController> own =
        scene ? GameSceneExtensions::tryGetWorldTaskController(*scene) : nullptr;

    if (subscriptionType_ == AttentionIconSubscriptionType::ConcreteTaskControllers) {
        for (const std::string& id : Strings::split(taskControllerIds_, ' ')) {
            const Ref<WorldTaskController> line =
                TaskManager::Instance().getWorldTaskController(id);
            // Ids that lead to no line are skipped, and so is the scene's own line if it is
            // excluded. When `own` is null, nothing is excluded.
            if (line && !(excludeActiveTaskController_ && line == own)) {
                counts_.push_back(line->readyToFinishMapTasks());
            }
        }
    } else if (own) {
        counts_.push_back(own->readyToFinishMapTasksWithAdditional());
    }
    // SKIP_INITIAL holds back the call at subscription, so refresh() runs just once below, with
    // the list complete. That call also hides the badge when no subject was found.
    for (const IBehaviorSubjectReadonly<int>& count : counts_) {
        count.subscribe(this, [this] { refresh(); }, SKIP_INITIAL);
    }
    refresh();
}

void TaskAttentionIconHolder::refresh() {
    int ready = 0;
    for (const IBehaviorSubjectReadonly<int>& count : counts_) {
        ready += count.value();
    }
    taskAttentionIcon_->sceneObject().setActive(ready > 0);
    taskAttentionIcon_->setNumber(ready);
}
