/*
 * Drives the pins over task places: the base class handles the tap, the rotation and the scale
 * animations, and the subclasses decide what a tap opens. A tap first invokes signalOnClick and
 * then the virtual onTapped, which works on the task that init stored.
 */
#include "world_view/map/episode_task_pin.h"

#include "app/widgets/gg_button.h"
#include "core/tween/tween_manager.h"
#include "world/content/ser_task.h"
#include "world/task_manager.h"
#include "world_view/script/tasks_action_viewer.h"

REGISTER_COMPONENT(ActiveTaskPin);
REGISTER_COMPONENT(DecorEditPin);
REGISTER_COMPONENT(DecorSalePin);

EpisodeTaskPin::EpisodeTaskPin() = default;
EpisodeTaskPin::~EpisodeTaskPin() = default;

void EpisodeTaskPin::init(const Params& args) {
    args_ = args;
    pinButton_->signalOnClick().AddListener(this, [this] {
        signalOnClick.Invoke();
        onTapped();
    });
}

void EpisodeTaskPin::setRotation(float degrees) {
    sceneObject().setRotation(degrees);
    // The child turns back by the same angle: 90 on the pin and -90 here leave it upright.
    upright_->setRotation(-degrees);
}

Task<void> EpisodeTaskPin::showPin() {
    setScaleNow(0);
    return UTweenManager::of(*this).runActionAndWait(
        sceneObject(), UTweenAction::ScaleTo(0.3f, 1).eased(Easing::EaseOutBack));
}

Task<void> EpisodeTaskPin::hidePin() {
    setScaleNow(1);
    return UTweenManager::of(*this).runActionAndWait(
        sceneObject(), UTweenAction::ScaleTo(0.1f, 0).eased(Easing::EaseIn));
}

void EpisodeTaskPin::setScaleNow(float scale) {
    // A scale animation still running would overwrite the new value on its next step, as when a
    // pin is shown while it is being hidden.
    UTweenManager::of(*this).stopAllActionsByField(sceneObject(), UTweenAction::Field::Scale);
    sceneObject().setScale(scale);
}

void ActiveTaskPin::init(const Params& args) {
    // The base call stores args_, which the subscription below reads.
    EpisodeTaskPin::init(args);
    args.taskController->canFinishMapTasks().subscribe(this, [this] {
        states_->setState(args_.taskController->canFinishTask(*args_.task) ? "CanFinish"
                                                                           : "NotEnoughCoins");
    });
}

void ActiveTaskPin::onTapped() {
    TaskManager::Instance().openTaskPopUp(args_.task);
}

void DecorEditPin::onTapped() {
    // Without a viewer the tap has no further effect.
    if (TasksActionViewer* player = TasksActionViewer::Instance()) {
        player->showChangeVariationForTask(args_.task);
    }
}

void DecorSalePin::initSale(CallbackVoid openSale) {
    openSale_ = std::move(openSale);
}

void DecorSalePin::showSalePopUp() {
    if (openSale_) {
        openSale_();
    }
}
