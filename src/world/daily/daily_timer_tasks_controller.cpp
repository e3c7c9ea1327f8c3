/*
 * Runs one timed task a day, whose score is how far a running counter has grown since the task
 * began. The state lives in the player's DailyTimerTaskStatus; each change builds a whole new
 * record and queues it as a pending action, while isTaskDone_ only feeds getDoneTasks.
 * getActiveDailyTimerTask drives the cycle: it closes a task whose time is up, returns the saved
 * one or draws another. The constructor and the opening of the pop-up clear a task from an earlier
 * day, which makes room for the next.
 */
#include "world/daily/daily_timer_tasks_controller.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "core/util/u_random.h"
#include "world/daily/daily_rules.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/status_actions.h"

namespace {

TimerTask getRandomDailyTimerTask() {
    // FinishTask is not in the draw, but the switches below still handle it, so a saved task of
    // that type keeps its progress and its name.
    static const TimerTask KINDS[] = {
        {DailyTimerTasksType::MergeItem, 300, TimeUtilsMS::hours(6)},
        {DailyTimerTasksType::CraftItem, 400, TimeUtilsMS::hours(9)},
        {DailyTimerTasksType::SpendEnergy, 300, TimeUtilsMS::hours(7)},
    };
    return URandom::getArrayRandomElement(KINDS);
}

const DailyTimerTaskStatus& status() {
    // This refers into the player's own record, so code that wants a change copies it first and
    // passes the copy to updatePlayer.
    return *LocalApi::Instance().currentPlayer()->dailyTimerTaskStatus;
}

void updatePlayer(const DailyTimerTaskStatus& newStatus) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateDailyTimerTaskAction>(newStatus));
}

int getSuitableUserInfoValue(DailyTimerTasksType type) {
    const Ref<AccumulatedUserInfo>& user = AnalyticsManager::Instance().userInfo();
    if (!user) {
        return 0;
    }
    switch (type) {
    case DailyTimerTasksType::MergeItem:
        return user->mergedItems;
    case DailyTimerTasksType::CraftItem:
        return user->producedItems;
    case DailyTimerTasksType::FinishTask:
        // This count comes from the main line and not from the user info, yet it too reads as 0
        // until the user info exists.
        return IMainTasks::Instance().mainTasks()->getDoneTasks(TaskType::WorldTask);
    case DailyTimerTasksType::SpendEnergy:
        return user->energySpent;
    }
    return 0;
}

} // namespace

DailyTimerTasksController::DailyTimerTasksController() {
    tryToChangeDayForDailyTimerTask();
}

void DailyTimerTasksController::onTaskPopUpOpened() {
    // A task that is still running is left alone here even after midnight; only one that is done
    // or out of time gives way to a new day.
    if (isFinishedTaskForToday()) {
        tryToChangeDayForDailyTimerTask();
    }
}

int DailyTimerTasksController::getDoneTasks(TaskType taskType) const {
    return taskType == TaskType::DailyTimerTask && isTaskDone_ ? 1 : 0;
}

bool DailyTimerTasksController::canFinishTask(const ITask& task) const {
    const Ref<DailyTimerTask>& saved = status().savedDailyTimerTask;
    // The saved task decides, not the one passed in, which only has to be of the right type.
    return task.getTaskType() == TaskType::DailyTimerTask && saved &&
           getCurrentTimerTaskProgress() >= saved->timerTask.scoreToAchieve;
}

Task<bool> DailyTimerTasksController::finishTask(Ref<ITask> task) {
    if (task->getTaskType() != TaskType::DailyTimerTask) {
        return completedTask(false);
    }
    // Progress is not checked here, so canFinishTask has to be asked first.
    IMainTasks::Instance().mainTasks()->tableController()->addItemsToTable(task->prizeItems(),
                                                                           false);
    finishDailyTimerTask();
    return completedTask(true);
}

Ref<DailyTimerTask> DailyTimerTasksController::getActiveDailyTimerTask() {
    if (!isExtraTaskActive()) {
        return nullptr;
    }
    if (isFinishedTaskForToday()) {
        // Time ran out without a claim: the task is closed with no prize. The check keeps a task
        // that is already closed from being written again.
        if (!status().isTaskDone) {
            finishDailyTimerTask();
        }
        return nullptr;
    }
    // A task drawn without user info would start from 0, and the player's whole past would then
    // count as progress.
    if (!AnalyticsManager::Instance().userInfo()) {
        return nullptr;
    }
    const Ref<DailyTimerTask>& saved = status().savedDailyTimerTask;
    return saved && saved->timerTaskId() == DAILY_TIMER_TASK_ID ? saved
                                                                : generateNewDailyTimerTask();
}

TaskList DailyTimerTasksController::getActiveExtraTasks() {
    const Ref<DailyTimerTask> task = getActiveDailyTimerTask();
    return task ? TaskList{task} : TaskList();
}

bool DailyTimerTasksController::isExtraTaskActive() const {
    return DailyRules::hasPlayerReached(SESSIONS_COUNT_FOR_DAILY_TASKS, MIN_DONE_TASKS_COUNT);
}

bool DailyTimerTasksController::isFinishedTaskForToday() const {
    const BackendTime end = getTimerTaskEndTime();
    // While server time is invalid the end is Unknown, so a task cannot expire, but one already
    // marked done still counts as finished.
    return status().savedDailyTimerTask &&
           (status().isTaskDone || (end.isTimeSet() && end < BackendTime::Now()));
}

BackendTime DailyTimerTasksController::getTimerTaskEndTime() const {
    const Ref<DailyTimerTask>& saved = status().savedDailyTimerTask;
    return saved && BackendTime::isTimeValid()
               ? status().savedTimeForDailyTimerTask + saved->timerTask.taskDuration
               : BackendTime::Unknown;
}

int DailyTimerTasksController::getCurrentTimerTaskProgress() const {
    const Ref<DailyTimerTask>& saved = status().savedDailyTimerTask;
    if (!saved) {
        return 0;
    }
    // With energySpent at 1200 when a 300 point task began, 1350 gives 150, and 1600 gives 400,
    // capped to 300.
    return std::min(getSuitableUserInfoValue(saved->timerTask.type) - status().startingProgress,
                    saved->timerTask.scoreToAchieve);
}

std::string DailyTimerTasksController::getDailyTimerTaskName(const DailyTimerTask& task) {
    switch (task.timerTask.type) {
    case DailyTimerTasksType::MergeItem:
        return Translation::_("Merge items");
    case DailyTimerTasksType::CraftItem:
        return Translation::_("Craft items");
    case DailyTimerTasksType::FinishTask:
        return Translation::_("Finish tasks");
    default:
        return Translation::_("Spend energy");
    }
}

void DailyTimerTasksController::tryToChangeDayForDailyTimerTask() {
    if (DailyRules::isToday(status().savedTimeForDailyTimerTask)) {
        return;
    }
    // The saved start time is kept, so until a new task is drawn the date check goes on seeing an
    // earlier day.
    DailyTimerTaskStatus cleared = status();
    cleared.savedDailyTimerTask = nullptr;
    cleared.startingProgress = 0;
    isTaskDone_ = false;
    updatePlayer(cleared);
}

Ref<DailyTimerTask> DailyTimerTasksController::generateNewDailyTimerTask() {
    const auto task = makeRef<DailyTimerTask>(DAILY_TIMER_TASK_ID, getRandomDailyTimerTask(),
                                              DailyRules::oneOfEach({{"crystal-item", 2}}));
    // The counter's present value becomes the zero point of the task. Fields not named here take
    // their defaults instead of carrying over from the last task.
    updatePlayer({.savedDailyTimerTask = task,
                  .savedTimeForDailyTimerTask = BackendTime::Now(),
                  .startingProgress = getSuitableUserInfoValue(task->timerTask.type)});
    AnalyticsManager::Instance().logUnlockTask(*task,
                                               InGameEventInfo{"DailyTimerTask", "DailyTimerTask"});
    return task;
}

void DailyTimerTasksController::finishDailyTimerTask() {
    // The saved task and its start time stay in the record, so isFinishedTaskForToday holds and no
    // second task is drawn before the day changes.
    DailyTimerTaskStatus done = status();
    done.isTaskDone = true;
    isTaskDone_ = true;
    updatePlayer(done);
}

Ref<IExtraTaskController> DailyTimerTasksControllerFactory::createExtraTaskController() const {
    return makeRef<DailyTimerTasksController>();
}
