/*
 * Works out which active tasks compete for an item, and takes payment for skipping one. The main
 * line's active tasks drive the list of skippable ids, which is empty when neither kind of skip is
 * available. The counters live in the player's skip status and are changed through pending
 * actions; they set the limits and the crystal price. skipTask waits for the payment before it
 * counts anything, and leaves finishing the task to its caller.
 */
#include "world/board_tasks/board_tasks_skip_manager.h"

#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "economy/ads/video_ads.h"
#include "economy/monetization/monetization_manager.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"
#include "world/progress/status_actions.h"

namespace {

constexpr char SKIP_CONFIG_KEY[] = "boardTasksSkip";

int setting(std::string_view key, int defaultValue) {
    return RemoteConfig::getInt(SKIP_CONFIG_KEY, key, defaultValue);
}

const BoardTasksSkipStatus& skipStatus() {
    return *LocalApi::Instance().currentPlayer()->boardTasksSkipStatus;
}

void saveBoardTasksSkipStatus(const BoardTasksSkipStatus& status) {
    ApiPendingActions::Instance().addAction(makeRef<UpdateBoardTasksSkipAction>(status));
}

// The main tasks must exist from init on, because the pointer is dereferenced without a check.
const WorldTaskController& mainLine() {
    return *IMainTasks::Instance().mainTasks();
}

bool isSkippableType(const ITask& task) {
    return task.getTaskType() == TaskType::MainTask ||
           task.getTaskType() == TaskType::MainTaskUnlimited;
}

/// The tasks that ask for an item that another asks for too.
std::vector<std::string> getSkipTasksIds(const BoardTaskList& tasks) {
    // A set, so that a task competing for two items is listed once.
    OrderedSet<std::string> ids;
    for (const std::string& itemId : mainLine().requiredForTasks().value()) {
        BoardTaskList rivals = tasks;
        std::erase_if(rivals, [&](const Ref<IBoardTask>& task) {
            return !isSkippableType(*task) || !task->asksFor(itemId);
        });
        // An item that a single task asks for adds nothing. If two tasks ask for it, both ids go
        // in, since skipping either one frees the item for the other.
        for (size_t i = 0; rivals.size() >= 2 && i < rivals.size(); ++i) {
            ids.insert(rivals[i]->taskId());
        }
    }
    return {ids.begin(), ids.end()};
}

} // namespace

void BoardTasksSkipManager::init() {
    // The reset comes before the subscription, because refreshSkipTasks reads the counters to
    // decide whether a skip is available.
    tryResetSkipStatus();
    mainLine().activeLevelTasks().subscribe(
        LocalApi::ManagersContext(),
        {this, [this](const BoardTaskList& tasks) { refreshSkipTasks(tasks); }});
}

void BoardTasksSkipManager::tryResetSkipStatus() {
    const BackendTime now = BackendTime::Now();
    if (!BackendTime::isSameDeviceDay(skipStatus().lastReset, now)) {
        // Naming lastReset alone leaves the other fields at their defaults, which is what restarts
        // the counters.
        saveBoardTasksSkipStatus({.lastReset = now});
    }
}

bool BoardTasksSkipManager::hasVideoSkip() const {
    const MonetizationManager& ads = MonetizationManager::Instance();
    return !ads.shouldReduceRVs(setting("hideVideoSkipMinCrystalsBalance", 40)) &&
           skipStatus().videoSkipsCount < ads.policy().maxBoardTasksVideoSkips;
}

bool BoardTasksSkipManager::hasCrystalsSkip() const {
    // The count is of skips already made, so with a limit of 1000 the skip at count 999 is still
    // allowed and the next is not.
    return skipStatus().crystalsSkipsCount < setting("maxCrystalsSkips", 1000);
}

int BoardTasksSkipManager::getSkipCrystalsPrice() const {
    const int start = setting("crystalsSkipStartPrice", 10);
    // With the defaults the first skip costs 10, the one after 3 skips 10 + 3 * 5 = 25, and from 8
    // skips on the price stays at 50.
    const int price = start + skipStatus().crystalsSkipsCount * setting("crystalsSkipPriceStep", 5);
    return Math::clamp(price, start, setting("crystalsSkipMaxPrice", 50));
}

void BoardTasksSkipManager::refreshSkipTasks(const BoardTaskList& tasks) {
    activeSkipTasks_.setValue(isSkipAvailable() ? getSkipTasksIds(tasks)
                                                : std::vector<std::string>());
}

Task<bool> BoardTasksSkipManager::skipTask(Ref<ITask> task, BoardTaskSkipType skipType) {
    const bool isVideo = skipType == BoardTaskSkipType::Video;
    // The type is tested first, so no payment is started for a task that cannot be skipped. A
    // payment that fails or is declined ends here, with nothing counted.
    if (!isSkippableType(*task) || !co_await (isVideo ? handleVideoSkip() : handleCrystalsSkip())) {
        co_return false;
    }
    // Copied after the wait and not before it, so a change made to the status during the payment,
    // such as a daily reset, is not overwritten.
    BoardTasksSkipStatus status = skipStatus();
    ++(isVideo ? status.videoSkipsCount : status.crystalsSkipsCount);
    saveBoardTasksSkipStatus(status);
    co_return true;
}

Task<bool> BoardTasksSkipManager::handleVideoSkip() {
    return GameRewardedVideo::Viewer().showVideoAsync(GameRewardedVideo::createReferer(
        VideoAdReferrer::BoardTaskSkip, PRODUCT_ID, 1, mainLine().analyticsEventInfo()));
}
