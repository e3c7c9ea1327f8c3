/*
 * Keeps the board's list of tournament tasks in step with the tournament's record and handles
 * finishing a task and the two video actions. The saved task, the points and the video counters
 * live in WeekendTournamentManager; this class changes them there and then calls
 * buildActiveBoardTasks to publish the result. Signals from the tournament, the match making and
 * the map tasks lead to the same rebuild. init must come first, because drawing items and checking
 * the board use the table controller it stores.
 */
#include "tournament/tournament_task_controller.h"

#include "analytics/analytics_manager.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/timer/each_second.h"
#include "economy/ads/video_ads.h"
#include "economy/rewards/transaction_benefit.h"
#include "tournament/tournament_match_making.h"
#include "tournament/tournament_task.h"
#include "tournament/tournament_task_items.h"
#include "tournament/weekend_tournament_manager.h"

#include <algorithm>

namespace {

WeekendTournamentManager& manager() {
    return WeekendTournamentManager::Instance();
}

const WeekendTournament& record() {
    return WeekendTournamentManager::currentTournament();
}

} // namespace

bool TournamentTaskController::isTournamentTasksActive() {
    return manager().isTournamentActive() && !manager().isTournamentExpired();
}

int TournamentTaskController::getTasksLevel(int points) {
    // Counts the steps already reached: 14 points pass only the 5, giving 1, and 15 points pass
    // both, giving 2. A further step would add a level, which needs a pool of its own in
    // TaskItemsForTournamentTask.
    return static_cast<int>(std::ranges::count_if(DONE_TASKS_STEPS_TO_INCREASE_COMPLEXITY,
                                                  [points](int step) { return step <= points; }));
}

InGameEventInfo TournamentTaskController::eventInfo() {
    return WeekendTournamentManager::eventInfo();
}

void TournamentTaskController::init(const SubjectContextRef& context,
                                    ITaskController& taskController) {
    // Set before the first build, which may generate a task and needs the table for it.
    tableController_ = taskController.tableController();
    buildActiveBoardTasks(false);
    const auto rebuild = [this] { buildActiveBoardTasks(false); };
    manager().signalOnTournamentStart.subscribe(context, {this, rebuild});
    manager().signalOnTournamentFinished.subscribe(context, {this, rebuild});
    TournamentMatchMakingManager::Instance().onMatchesChanged.subscribe(context, {this, rebuild});
    // The build above has already covered the current state, so the initial value is skipped.
    taskController.activeMapTasks().subscribe(context, {this, rebuild}, SKIP_INITIAL);
}

Ref<TournamentTask> TournamentTaskController::currentTask() const {
    return record().savedTournamentTask;
}

int TournamentTaskController::playerCompletedTasks() const {
    return manager().getPlayerCompletedTasks();
}

bool TournamentTaskController::canGetItemForVideo() const {
    return currentTask() && record().taskReceivedVideoItems < VIDEO_ITEMS;
}

bool TournamentTaskController::canRefreshTaskItem() const {
    return currentTask() && record().taskRefreshed < VIDEO_REFRESHES;
}

void TournamentTaskController::buildActiveBoardTasks(bool forceTaskRefresh) {
    if (!isTournamentTasksActive()) {
        // The list is checked when the callback runs, not now, so an already empty list is not set
        // again.
        EachSecond::onNextFrame({this, [this] {
                                     if (!activeBoardTasks_.value().empty()) {
                                         activeBoardTasks_.setValue({});
                                     }
                                 }});
        return;
    }
    manager().refreshTodayTaskActionsIfCan();
    // A saved task is kept, so rebuilding does not change what the player has to deliver.
    if (!currentTask()) {
        generateNewTask();
    }
    const BoardTaskList tasks{currentTask()};
    if (!forceTaskRefresh && ITaskExtensions::isSame(activeBoardTasks_.value(), tasks)) {
        return;
    }
    if (forceTaskRefresh) {
        // The panel drops the old widget, as the new task has the old one's id.
        activeBoardTasks_.setValue({});
    }
    // The list is captured by value, so the callback publishes the task chosen here. After a
    // forced refresh it comes a frame later than the empty list.
    EachSecond::onNextFrame({this, [this, tasks] { activeBoardTasks_.setValue(tasks); }});
}

std::vector<MergeItemQuantity> TournamentTaskController::getItemsForTask(int level) const {
    const Ref<TournamentTask> task = currentTask();
    // The current task's items go along so that the draw can turn to another group; without a task
    // there is nothing to avoid.
    return TaskItemsForTournamentTask::Instance().getItemsForTask(
        *tableController_, task ? &task->mergeItems() : nullptr, level);
}

void TournamentTaskController::generateNewTask() {
    const int points = playerCompletedTasks();
    // The points serve as the task's id. The items must be drawn before the new task is stored,
    // while currentTask() still gives the old one.
    const auto task = makeRef<TournamentTask>(points, getItemsForTask(getTasksLevel(points)));
    manager().updateTournamentTask(task);
    if (AnalyticsManager::hasInstance()) {
        AnalyticsManager::Instance().logUnlockTask(*task, eventInfo());
    }
}

int TournamentTaskController::getDoneTasks(TaskType taskType) const {
    return taskType == TaskType::TournamentTask ? playerCompletedTasks() : 0;
}

bool TournamentTaskController::canFinishTask(const ITask& task) const {
    const Ref<TournamentTask> saved = currentTask();
    // Compares the board with the saved task's items, not with those of the task passed in.
    return task.getTaskType() == TaskType::TournamentTask && saved &&
           tableController_->isEnoughItems(saved->mergeItems());
}

Task<bool> TournamentTaskController::finishTask(Ref<ITask> task) {
    if (task->getTaskType() != TaskType::TournamentTask) {
        return completedTask(false);
    }
    // The point is counted before the rebuild, so a task generated there already has the new total
    // as its id and level: the fifth point leads to a task of level 1.
    manager().completeTournamentTask(1);
    buildActiveBoardTasks(false);
    return completedTask(true);
}

Task<void> TournamentTaskController::refreshTask() {
    if (!canRefreshTaskItem()) {
        co_return;
    }
    const bool watched =
        co_await GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
            VideoAdReferrer::RefreshTournamentTask, "skip-tournament-task", 1, eventInfo()));
    // The tournament's state can change while the video plays, so the limit and the task are
    // checked again before anything is changed. A video that was not watched uses up no refresh.
    if (!watched || !canRefreshTaskItem()) {
        co_return;
    }
    const int points = playerCompletedTasks();
    // No point was earned, so the new task has the old one's id: at 7 points both are number 7.
    // That is why the rebuild below has to be forced.
    manager().updateTournamentTask(
        makeRef<TournamentTask>(points, getItemsForTask(getTasksLevel(points))));
    manager().setTaskRefreshed();
    buildActiveBoardTasks(true);
}

Task<void> TournamentTaskController::getItemForVideo() {
    if (!canGetItemForVideo()) {
        co_return;
    }
    // Copied before the wait, so the player receives the items the video was offered for even if
    // the task changes meanwhile.
    const std::vector<MergeItemQuantity> items = currentTask()->mergeItems();
    // The second check runs only after the video has been watched, and sees the state at that
    // moment.
    if (!co_await showRewardedVideo(VideoAdReferrer::TournamentTaskRequiredItem, items) ||
        !canGetItemForVideo()) {
        co_return;
    }
    tableController_->addItemsToTable(items, true);
    manager().setVideoItemReceived();
}

Task<bool> TournamentTaskController::showRewardedVideo(VideoAdReferrer referrer,
                                                       std::vector<MergeItemQuantity> items) {
    return GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
        referrer, "tournament-task",
        TransactionBenefit::mergeItemBenefit(tableController_->tableId(), items), eventInfo()));
}

void TournamentTaskController::gameTestRefreshTask() {
    // Replaces the task even if one is saved, and leaves the video counters alone. The points stay
    // the same, so the rebuild is forced here too.
    generateNewTask();
    buildActiveBoardTasks(true);
}

Ref<IExtraTaskController> TournamentTaskControllerFactory::createExtraTaskController() const {
    return WeekendTournamentManager::isFeatureEnabled() ? makeRef<TournamentTaskController>()
                                                        : nullptr;
}
