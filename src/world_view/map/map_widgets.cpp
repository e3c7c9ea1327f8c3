/*
 * Gives three independent map widgets their behaviour: a pin follows whether its task can be
 * finished, an arrow animates by the time it has been updated, and a timer refreshes its label
 * each second while enabled.
 */
#include "world_view/map/map_widgets.h"

#include "app/widgets/gg_button.h"
#include "core/text/time_format.h"
#include "core/timer/each_second.h"
#include "platform/base/arithmetic.h"
#include "platform/base/main_loop.h"
#include "world/task_manager.h"

REGISTER_COMPONENT(TaskPinViewer);
REGISTER_COMPONENT(EditingArrow);
REGISTER_COMPONENT(TextTimer);

TaskPinViewer::TaskPinViewer() = default;
TaskPinViewer::~TaskPinViewer() = default;

void TaskPinViewer::init(const Ref<WorldTaskController>& taskController,
                         const Ref<IMapTask>& task) {
    button_->signalOnClick().AddListener(this,
                                         [task] { TaskManager::Instance().openTaskPopUp(task); });
    taskController->canFinishMapTasks().subscribe(this, [this, taskController, task] {
        states_->setState(taskController->canFinishTask(*task) ? "CanFinish" : "NotEnough");
    });
}

void EditingArrow::configure(const Attributes& attributes) {
    attributes.read("duration", duration_);
}

void EditingArrow::onFirstFrame() {
    show();
}

void EditingArrow::onUpdate() {
    elapsed_ += MainLoop::deltaTime();
    show();
}

void EditingArrow::show() {
    constexpr float FADE_SHARE = 0.8f;
    // The fade ends before the bar is full: with a duration of 0.5 s, at 0.2 s alpha is 0.2 / 0.4
    // = 0.5 while the bar stands at 0.4.
    const float alpha = Math::clamp01(elapsed_ / (duration_ * FADE_SHARE));
    progress_->setValue(Math::clamp01(elapsed_ / duration_));
    background_->setAlpha(alpha);
    hover_->setAlpha(alpha);
}

void TextTimer::configure(const Attributes& attributes) {
    attributes.read("autoFinish", autoFinish_);
}

// A time already past can raise signalTimeIsUp before this returns, so listeners are to be added
// first.
void TextTimer::setTimeEnd(BackendTime time) {
    endTime_ = time;
    refresh();
}

void TextTimer::onEnabled() {
    EachSecond::Instance().signalEachSecond.AddListener(this, [this] { refresh(); });
    refresh();
}

void TextTimer::onDisabled() {
    EachSecond::Instance().signalEachSecond.RemoveListener(this);
}

void TextTimer::refresh() {
    // endTime_ is kept while the clock is invalid, so the countdown returns by itself on a later
    // refresh.
    if (!endTime_.isTimeSet() || !BackendTime::isTimeValid()) {
        targetLabel_->setText("");
        return;
    }
    const int64_t remaining = endTime_.timeSince(BackendTime::Now());
    targetLabel_->setText(TimeFormatMS::formatTime(remaining));
    if (remaining < 1 && autoFinish_) {
        // Cleared before the signal, so that a listener may set a new end time without losing it.
        endTime_ = BackendTime::Unknown;
        signalTimeIsUp.Invoke();
    }
}
