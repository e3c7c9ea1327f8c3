/*
 * Generates a daily set of board tasks and publishes what is left of it as a list headed by one
 * combined task. The set lives in the player's status, not in the controller: a change is written
 * as a whole new status through a pending action and then read back. That read follows at once, so
 * the code relies on the action having reached the local player by then. `init` must come first,
 * as generation and item checks use the table controller it stores.
 */
#include "world/daily/daily_task_controller.h"

#include "analytics/analytics_manager.h"
#include "app/config/game_features.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/timer/each_second.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/base/random.h"
#include "world/daily/daily_rules.h"
#include "world/daily/daily_tasks.h"
#include "world/daily/long_term_tasks.h"
#include "world/daily/task_requirement_generator.h"
#include "world/progress/status_actions.h"
#include "world/tasks/timed_board_tasks.h"

namespace {

struct DailyReward {
    /// The experience item's level is drawn from 1 up to this.
    int highestExperienceLevel;
    // Null when the task gives only the experience item.
    const char* extraGroup;
};

// The row is chosen by the task's index, so the rewards grow through the day's set.
constexpr std::array<DailyReward, DailyTaskController::DAILY_TASKS_MAX_COUNT> REWARDS{{
    {1, nullptr},
    {1, "chest-gift-energy"},
    {2, "booster-supercharger-item"},
    {2, "booster-split-item"},
    {3, "chest-gift-crystals"},
}};

const DailyTasksStatus& status() {
    return *LocalApi::Instance().currentPlayer()->dailyTasksStatus;
}

void updatePlayer(const DailyTasksStatus& newStatus) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateDailyTaskAction>(newStatus));
}

} // namespace

std::vector<MergeItemQuantity> RewardsForDailyTasks::getDailyTaskRewards(int dailyTaskIndex) {
    const std::optional<MergeItemId> longTermPrize = LongTermTaskManager::getTaskPrize();
    // A long-term prize the catalog knows replaces the whole reward, for whatever index. One it
    // lacks is passed over, and the table below applies.
    if (longTermPrize && longTermPrize->item()) {
        return DailyRules::oneOfEach({*longTermPrize});
    }
    if (dailyTaskIndex < 0 || dailyTaskIndex >= Lists::count(REWARDS)) {
        return {};
    }
    const DailyReward& reward = REWARDS[dailyTaskIndex];
    // The upper bound of the range is exclusive, hence the +1: the last row draws 1, 2 or 3, and
    // the first two can only draw 1.
    std::vector<MergeItemId> items{
        {"xp-item", Random::shared().range(1, reward.highestExperienceLevel + 1)}};
    if (reward.extraGroup) {
        items.push_back({reward.extraGroup, 0});
    }
    return DailyRules::oneOfEach(items);
}

void DailyTaskController::init(const SubjectContextRef& context, ITaskController& taskController) {
    tableController_ = taskController.tableController();
    // A tournament's start or end switches daily tasks off or on, and finished map tasks can reach
    // the required count, so each of these events needs a rebuild.
    const auto rebuild = [this] { buildActiveBoardTasks(); };
    taskController.activeMapTasks().subscribe(context, {this, rebuild});
    const ITimedBoardTasks& timedTasks = Provided<ITimedBoardTasks>::get();
    timedTasks.tournamentStarted().subscribe(context, {this, rebuild});
    timedTasks.tournamentFinished().subscribe(context, {this, rebuild});
}

bool DailyTaskController::isDailyTasksActive() const {
    return !Provided<ITimedBoardTasks>::get().areTournamentTasksActive() &&
           DailyRules::hasPlayerReached(MIN_SESSIONS_COUNT_REQUIRED, MIN_DONE_TASKS_COUNT_REQUIRED);
}

bool DailyTaskController::isDailyTasksGeneratedToday() const {
    return DailyRules::isToday(status().savedTimeForDailyTask);
}

bool DailyTaskController::isTaskFinishedForToday() const {
    // An empty list alone is not enough, since it may date from an earlier day or from a status
    // never filled.
    return isDailyTasksGeneratedToday() && status().dailyTasks.empty();
}

BackendTime DailyTaskController::getTimeTillNextDay() const {
    return DailyRules::getTimeTillNextDay();
}

int DailyTaskController::getDoneTasks(TaskType taskType) const {
    // Finished tasks are removed from the status, so the count is what is missing from the full
    // set: with two left, 5 - 2 = 3.
    return taskType == TaskType::DailyTask
               ? DAILY_TASKS_MAX_COUNT - Lists::count(status().dailyTasks)
               : 0;
}

bool DailyTaskController::canFinishTask(const ITask& task) const {
    return task.getTaskType() == TaskType::DailyTask &&
           tableController_->isEnoughItems(task.mergeItems());
}

Task<bool> DailyTaskController::finishTask(Ref<ITask> task) {
    if (task->getTaskType() != TaskType::DailyTask) {
        return completedTask(false);
    }
    // Works on a copy that keeps the saved time. Once the last task is removed, the day still
    // counts as generated and no new set is drawn until tomorrow.
    DailyTasksStatus remaining = status();
    std::erase_if(remaining.dailyTasks,
                  [&](auto& each) { return each->taskId() == task->taskId(); });
    // Must precede the rebuild, which reads the remaining tasks from the status.
    updatePlayer(remaining);
    buildActiveBoardTasks();
    return completedTask(true);
}

void DailyTaskController::onTimerUp() {
    if (tryToChangeDayForDailyTask()) {
        buildActiveBoardTasks();
    }
}

void DailyTaskController::resetDailyTaskForGameTest() {
    // The empty status carries a default time, which is not today, so the call below draws a new
    // set.
    updatePlayer({});
    onTimerUp();
}

bool DailyTaskController::tryToChangeDayForDailyTask() {
    if (isDailyTasksGeneratedToday()) {
        return false;
    }
    generateDailyTasks();
    // The new tasks have the ids of the old, so listeners would otherwise see no change.
    activeBoardTasks_.setValue({});
    return true;
}

void DailyTaskController::generateDailyTasks() {
    // The timestamp marks the set as today's and stops `tryToChangeDayForDailyTask` from drawing
    // again before the day changes.
    DailyTasksStatus today{.savedTimeForDailyTask = BackendTime::Now()};
    for (int index = 0; index < DAILY_TASKS_MAX_COUNT; ++index) {
        const auto task = makeRef<DailyTask>(
            index, TaskItemsForDailyTask::Instance().getItemsForTask(*tableController_, index),
            RewardsForDailyTasks::getDailyTaskRewards(index));
        today.dailyTasks.push_back(task);
        AnalyticsManager::Instance().logUnlockTask(*task,
                                                   InGameEventInfo{"DailyTask", "DailyTask"});
    }
    // Replaces the status in one step, so unfinished tasks of the previous day are dropped.
    updatePlayer(today);
}

void DailyTaskController::buildActiveBoardTasks() {
    BoardTaskList tasks;
    if (isDailyTasksActive()) {
        // May replace the status, so the tasks are copied from it only afterwards.
        tryToChangeDayForDailyTask();
        tasks.assign(status().dailyTasks.begin(), status().dailyTasks.end());
        // The combined task takes its copy of the list before the insertion, so it does not
        // contain itself. It heads the list even when no tasks are left.
        tasks.insert(tasks.begin(), makeRef<DailyMultiTask>(tasks));
    }
    // The list is captured by value because it outlives this call. The comparison runs in the next
    // frame against the value of that moment, so an unchanged list does not notify the listeners.
    EachSecond::onNextFrame({this, [this, tasks] {
                                 if (!ITaskExtensions::isSame(activeBoardTasks_.value(), tasks)) {
                                     activeBoardTasks_.setValue(tasks);
                                 }
                             }});
}

Ref<IExtraTaskController> DailyTaskControllerFactory::createExtraTaskController() const {
    return GameFeatures::dailyTasksFeature() ? makeRef<DailyTaskController>() : nullptr;
}
