/*
 * Shows the day's tasks as one widget that switches between an active and a waiting layout. The
 * daily controller holds the progress, and the widgets read it again when they start and after
 * each finished part. The controller is fetched in onInit, so order and refreshProgress may be
 * called only after that.
 */
#include "board_scene/tasks/daily_task_widgets.h"

#include <fmt/core.h>

#include "board_scene/tasks/tasks_view.h"
#include "world/daily/daily_task_controller.h"
#include "world/daily/daily_tasks.h"
#include "world/tasks/task_controller_queries.h"

REGISTER_COMPONENT(DailySubtaskWidget);
REGISTER_COMPONENT(DailyMultiTaskWidget);

namespace {

constexpr int ORDER_WHILE_OPEN = 10'000;
constexpr int ORDER_WHEN_DONE = -1;

} // namespace

int DailySubtaskWidget::order() const {
    // Parts are listed by ascending daily id. A task of another type gets 0.
    const auto daily = task().as<DailyTask>();
    return daily ? daily->dailyTaskId() : 0;
}

int DailyMultiTaskWidget::order() const {
    // The value is not fixed: it drops from 10,000 to -1 once the controller reports the day as
    // finished.
    return dailyTaskController_->isTaskFinishedForToday() ? ORDER_WHEN_DONE : ORDER_WHILE_OPEN;
}

void DailyMultiTaskWidget::onInit() {
    HeroMultiTaskWidget::onInit();
    // Fetched before the timer starts and the progress is drawn, as both need it.
    dailyTaskController_ = TaskControllerExtensions::getExtraTaskController<DailyTaskController>(
        *parent().taskController());
    timer_->signalOnTimeUp.AddListener(this, [this] { dailyTaskController_->onTimerUp(); });
    timer_->startTimer(dailyTaskController_->getTimeTillNextDay());
    refreshProgress();
}

void DailyMultiTaskWidget::setTask(Ref<IBoardTask> newTask) {
    HeroMultiTaskWidget::setTask(newTask);
    // The base has stored the task and set the hero by now. A task of another type adds no parts.
    if (const auto daily = newTask.as<DailyMultiTask>()) {
        for (const Ref<IBoardTask>& subtask : daily->subtasks) {
            addSubtaskWidget(subtask);
        }
    }
}

void DailyMultiTaskWidget::onSubtaskCompleted() {
    // The base folds the list away if this was the last part. The count and the layout are then
    // brought up to date.
    HeroMultiTaskWidget::onSubtaskCompleted();
    refreshProgress();
}

void DailyMultiTaskWidget::refreshProgress() {
    // Three done out of five reads 3/5.
    completedTasksLabel_->setText(
        fmt::format("{0}/{1}", dailyTaskController_->getDoneTasks(TaskType::DailyTask),
                    DailyTaskController::DAILY_TASKS_MAX_COUNT));
    taskModeLayout_->setState(dailyTaskController_->isTaskFinishedForToday()
                                  ? DailyTaskMode::Wait
                                  : DailyTaskMode::Active);
}
