/*
 * Walks the player up a daily ladder of rewards, with the position held as one index in the
 * player's DailyVideoTaskStatus. Indexes 0 to 4 are paid for by watching a video, 5 is the free
 * final prize and 6 means that the day is finished. finishTask checks the step, shows the video if
 * there is one and hands over to executeFinishAction, which grants the items, saves the next
 * index, rebuilds the published step and plans the reminders. init must run first, since it
 * supplies the table that receives the items.
 */
#include "world/daily/daily_video_task_controller.h"

#include "app/notifications/notifications_info_holder.h"
#include "app/notifications/push_notifications_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/translation.h"
#include "economy/ads/video_ads.h"
#include "platform/base/lists.h"
#include "world/daily/daily_rules.h"
#include "world/progress/status_actions.h"

#include <fmt/core.h>

using namespace NotificationsInfoHolder;

namespace {

// The videos take indexes 0 to 4, so their count, 5, is also the index of the final prize.
constexpr int FINAL_PRIZE_INDEX = DailyVideoTaskController::DAILY_VIDEO_TASKS_MAX_COUNT;

const DailyVideoTaskStatus& status() {
    return *LocalApi::Instance().currentPlayer()->dailyVideoTaskStatus;
}

int currentIndex() {
    return status().currentVideoTaskIndex;
}

void saveOnBackend(const DailyVideoTaskStatus& newStatus) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateDailyVideoTaskAction>(newStatus));
}

} // namespace

DailyVideoTaskReward DailyVideoTaskRewards::getRewardsByTaskIndex(int taskIndex) {
    static const std::vector<std::vector<MergeItemId>> STEPS{
        {{"energy-item", 0}},
        {{"crystal-item", 1}, {"energy-item", 0}},
        {{"energy-item", 1}},
        {{"energy-item", 2}},
        {{"energy-item", 3}, {"crystal-item", 1}},
        {{"crystal-item", 1}, {"chest-gift-energy", 0}},
    };
    if (taskIndex < 0 || taskIndex >= Lists::count(STEPS)) {
        return {};
    }
    // Only the last row is free. Index 2 gives one energy-item of level 1 for a video; index 5
    // gives its two items without one.
    return {taskIndex == FINAL_PRIZE_INDEX ? RewardCollectType::Free : RewardCollectType::Video,
            DailyRules::oneOfEach(STEPS[taskIndex])};
}

DailyVideoTaskReward DailyVideoTaskRewards::getFinalReward() {
    return getRewardsByTaskIndex(FINAL_PRIZE_INDEX);
}

void DailyVideoTaskController::init(const SubjectContextRef& context,
                                    ITaskController& taskController) {
    // The table has to be set before the change of day, which may put an unclaimed final prize on
    // it.
    tableController_ = taskController.tableController();
    tryToChangeDayForVideoTasks();
    taskController.activeMapTasks().subscribe(context,
                                              {this, [this] { buildActiveMapExtraTasks(); }});
}

void DailyVideoTaskController::onTaskPopUpOpened() {
    tryToChangeDayForVideoTasks();
    // The rebuild follows the change of day so that it reads the index of the new ladder.
    buildActiveMapExtraTasks();
    PushNotificationsManager::cancelNotification(PUSH_ID_PROGRESSIVE_RV_RESTART);
}

bool DailyVideoTaskController::onTimerUp() {
    const bool hasRestarted = tryToChangeDayForVideoTasks();
    buildActiveMapExtraTasks();
    return hasRestarted;
}

int DailyVideoTaskController::getDoneTasks(TaskType taskType) const {
    return taskType == TaskType::DailyVideoTask ? currentIndex() : 0;
}

bool DailyVideoTaskController::isDailyVideoTaskActive() const {
    return DailyRules::hasPlayerReached(MIN_SESSIONS_COUNT_REQUIRED, MIN_DONE_TASKS_COUNT_REQUIRED);
}

bool DailyVideoTaskController::isTaskFinishedForToday() const {
    // The final prize counts as a step too: at index 5 it is still waiting, and only 6 is
    // finished.
    return currentIndex() >= DAILY_VIDEO_TASKS_MAX_COUNT + FINAL_PRIZE_MAX_COUNT;
}

int DailyVideoTaskController::getCurrentTaskSequenceId() const {
    return currentIndex() + 1;
}

BackendTime DailyVideoTaskController::getTimeTillNextDay() const {
    return DailyRules::getTimeTillNextDay();
}

std::string DailyVideoTaskController::getDailyVideoTaskTitle(const ITask& task) const {
    // This test comes first because canFinishTask is also false on a finished day, and the player
    // would be told that a video is missing.
    if (isTaskFinishedForToday()) {
        return Translation::_("Come back soon to win prizes");
    }
    if (!canFinishTask(task)) {
        return Translation::_("Video is not available right now");
    }
    // Index 0 shows 1/5. At the final prize, index 5, the sequence id is 6, which the clamp brings
    // back to 5/5.
    return fmt::format("{} {}/{}", Translation::_(task.title()),
                       std::clamp(getCurrentTaskSequenceId(), 0, DAILY_VIDEO_TASKS_MAX_COUNT),
                       DAILY_VIDEO_TASKS_MAX_COUNT);
}

void DailyVideoTaskController::buildActiveMapExtraTasks() {
    if (!isDailyVideoTaskActive()) {
        return;
    }
    const int index = currentIndex();
    // On a finished day the index is 6, beyond the ladder, so a step with an empty reward is still
    // published and its row can show the title for coming back.
    TaskList tasks{
        makeRef<DailyVideoTask>(index, DailyVideoTaskRewards::getRewardsByTaskIndex(index))};
    // Several events lead here, and an equal list is left in place rather than published again.
    if (!ITaskExtensions::isSame(activeMapTasks_.value(), tasks)) {
        activeMapTasks_.setValue(std::move(tasks));
    }
}

bool DailyVideoTaskController::tryToChangeDayForVideoTasks() {
    if (DailyRules::isToday(status().lastVideoTaskResetTime)) {
        return false;
    }
    // A final prize that was earned is not lost by leaving it unclaimed.
    if (currentIndex() == FINAL_PRIZE_INDEX && tableController_) {
        tableController_->addItemsToTable(DailyVideoTaskRewards::getFinalReward().rewards, false);
    }
    // This must follow the prize check, which needs the old index. The index is not named, so it
    // falls back to its default, and the new reset time stops a second restart on the same day.
    saveOnBackend({.lastVideoTaskResetTime = BackendTime::Now()});
    return true;
}

bool DailyVideoTaskController::canFinishTask(const ITask& task) const {
    const auto* step = dynamic_cast<const DailyVideoTask*>(&task);
    // The free final prize can be claimed even when no video is loaded.
    return step && !isTaskFinishedForToday() &&
           (step->rewardCollectType == RewardCollectType::Free ||
            GameRewardedVideo::Manager().isReadyToShow());
}

Task<bool> DailyVideoTaskController::finishTask(Ref<ITask> task) {
    const Ref<DailyVideoTask> step = task.as<DailyVideoTask>();
    // A step whose id is not the current index comes from an outdated list, such as one already
    // claimed, and is refused.
    if (!step || step->videoTaskId() != currentIndex() || isTaskFinishedForToday()) {
        co_return false;
    }
    if (step->rewardCollectType == RewardCollectType::Video) {
        const auto referer = GameRewardedVideo::createReferer(
            VideoAdReferrer::ProgressiveRvTask,
            fmt::format("{}-rv-task", getCurrentTaskSequenceId()), 1, std::nullopt);
        // A video that was not watched to success leaves the index alone, so the same step can be
        // tried again.
        if (!co_await GameRewardedVideo::Viewer().showVideoAsync(referer)) {
            co_return false;
        }
    }
    executeFinishAction(*step);
    co_return true;
}

void DailyVideoTaskController::executeFinishAction(const DailyVideoTask& task) {
    tableController_->addItemsToTable(task.prizeItems(), false);
    // The reset time is carried over unchanged, since a new one belongs only to a restart. The
    // save comes before the two calls below because both read the index.
    saveOnBackend({currentIndex() + 1, status().lastVideoTaskResetTime});
    buildActiveMapExtraTasks();
    scheduleProgressiveVideoNotifications();
}

void DailyVideoTaskController::scheduleProgressiveVideoNotifications() const {
    using namespace PushNotificationsManager;
    // Old reminders go first, as their text depends on the videos left. Index 2 leaves 3 videos
    // and plans both reminders again; index 5 leaves 0 and plans nothing; index 6 plans only the
    // restart.
    cancelNotification(PUSH_ID_PROGRESSIVE_RV_REMIND);
    cancelNotification(PUSH_ID_PROGRESSIVE_RV_MAIN_PRIZE);
    const BackendTime restart = getTimeTillNextDay();
    if (isTaskFinishedForToday()) {
        scheduleProgressiveVideoRestartNotification(restart);
    } else if (const int videosLeft = DAILY_VIDEO_TASKS_MAX_COUNT - currentIndex();
               videosLeft > 0) {
        scheduleProgressiveVideoRemindNotification(restart);
        scheduleProgressiveVideoMainPrizeNotification(restart, videosLeft);
    }
}

Ref<IExtraTaskController> DailyVideoTaskControllerFactory::createExtraTaskController() const {
    return makeRef<DailyVideoTaskController>();
}
