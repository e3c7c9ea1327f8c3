/*
 * Grows panel widgets to scale 1 or shrinks them to 0 through scaleTo, and ranks single tasks by a
 * priority that is asked for afresh at each call.
 */
#include "board_scene/tasks/tasks_view_widget.h"

#include "board_scene/tasks/tasks_view.h"
#include "core/tween/tween_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace {

constexpr float GROW_SECONDS = 0.3f;

} // namespace

void TasksViewWidget::init(TasksView& tasksView, bool isInitial) {
    parent_ = &tasksView;
    isInitialTask_ = isInitial;
    // Comes last, because onInit may already use parent(), as the pending widget does to hide
    // itself.
    onInit();
}

TasksView& TasksViewWidget::parent() const {
    return *parent_;
}

Task<void> TasksViewWidget::hide(bool immediate) {
    return scaleTo(0, immediate ? 0 : GROW_SECONDS);
}

Task<void> TasksViewWidget::show(bool immediate) {
    return scaleTo(1, immediate ? 0 : GROW_SECONDS);
}

Task<void> TasksViewWidget::scaleTo(float scale, float seconds) {
    if (isGone()) {
        return completedTask();
    }
    UTweenManager& tween = UTweenManager::of(*this);
    // Stopped in both cases, since a tween still running would overwrite a scale that is set at
    // once below.
    tween.stopAllActionsByField(this, UTweenAction::Field::Scale);
    if (seconds > 0) {
        return tween.runActionAndWait(this, UTweenAction::ScaleTo(seconds, scale));
    }
    sceneObject().setScale(scale);
    return completedTask();
}

int IBoardSingleTaskWidget::order() const {
    return TaskControllerExtensions::getTaskPopUpPriority(*parent().taskController(), *task_);
}
