/*
 * Keeps a cache of which chains are finished and which may be offered, and handles the finishing
 * of tasks for the controllers derived from it. A player update refreshes the cache and then the
 * offer; a change of level or map tasks refreshes the offer alone. finishTask checks the task
 * against the offer and hands its chain to completeTaskInChain, and the derived class saves
 * through saveOnBackend. init has to run before canFinishTask, which reaches the board through
 * taskController_.
 */
#include "world/board_tasks/board_tasks_controller_base.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "board/tables/merge_table_controller_interface.h"
#include "catalog/items_list.h"
#include "economy/experience/experience_manager.h"
#include "framework/remote_config/remote_config.h"
#include "framework/subjects/subject_helpers.h"
#include "platform/base/lists.h"
#include "world/board_tasks/player_board_tasks.h"
#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"

namespace {

constexpr int DEFAULT_COINS_MAKE_HARDER = 1500;

// Keeps the amount and raises the level by one: 2 items of level 3 become 2 of level 4. An item
// with no next level is returned as it is.
MergeItemQuantity increaseTaskItemLevel(const MergeItemQuantity& quantity) {
    const MergeItem& item = *quantity.item();
    return ItemsList::Instance()
        .getItemQuantity(item.groupId, item.level + 1, quantity.amount)
        .value_or(quantity);
}

} // namespace

// The package is held by reference, and eligibleChains_ points into it, so it must outlive the
// controller.
BoardTasksControllerBase::BoardTasksControllerBase(const TasksPackage& package, TaskType taskType,
                                                   ChainType chainType)
    : package_(package), controllerTaskType_(taskType), controllerChainType_(chainType) {}

void BoardTasksControllerBase::init(const SubjectContextRef& context,
                                    ITaskController& taskController) {
    // Set before the subscriptions, because their callbacks run rebuildActiveTasks, which may use
    // it.
    taskController_ = &taskController;
    // The cache goes first, since rebuildActiveTasks reads eligibleChains_ and would otherwise
    // offer tasks from the old progress.
    LocalApi::Instance().playerUpdate.subscribe(context, {this, [this] {
                                                              rebuildChainsCache();
                                                              rebuildActiveTasks();
                                                          }});
    // Level and map tasks are checked in isChainActive and are not part of the cache, so the offer
    // alone is rebuilt here.
    MergeBehaviorSubjects::mergeToSubject(
        {ExperienceManager::Instance().currentLevel(), taskController.activeMapTasks()})
        .subscribe(context, {this, [this] { rebuildActiveTasks(); }});
}

// Looks the record up in the current player at each call, so a replaced player is picked up. A
// player without a record for this package gets an empty one, even when the caller only wants to
// read.
PlayerBoardTasks& BoardTasksControllerBase::boardTasks() const {
    return getOrCreateBoardTasks(*LocalApi::Instance().currentPlayer(), package_.tasksId);
}

void BoardTasksControllerBase::rebuildChainsCache() {
    const PlayerBoardTasks& record = boardTasks();
    // Most updates of the player leave the tasks as they were.
    std::vector<std::pair<int, int>> progress;
    progress.reserve(record.chainStates.size());
    for (const PlayerChainState& state : record.chainStates) {
        progress.emplace_back(state.chainId, state.completedTasks);
    }
    // The flag matters for a player with no progress: an empty record equals the empty initial
    // cache, and without the flag eligibleChains_ would never be filled.
    if (isChainsCacheBuilt_ && record.completedChains == cachedCompletedChains_ &&
        progress == cachedProgress_) {
        return;
    }
    isChainsCacheBuilt_ = true;
    cachedCompletedChains_ = record.completedChains;
    cachedProgress_ = std::move(progress);

    finishedChains_ = {record.completedChains.begin(), record.completedChains.end()};
    completedTasksCount_ = 0;
    // Completed chains count with their full length and states with their tasks done: a completed
    // chain of 5 and another with 2 done give 7.
    for (const int chainId : record.completedChains) {
        completedTasksCount_ += package_.getTasksInChain(chainId);
    }
    for (const PlayerChainState& state : record.chainStates) {
        completedTasksCount_ += state.completedTasks;
        // A state that has reached the chain's length counts as finished even if its id is not in
        // completedChains yet.
        if (state.completedTasks >= package_.getTasksInChain(state.chainId)) {
            finishedChains_.insert(state.chainId);
        }
    }

    const auto isFinished = [this](int chainId) { return finishedChains_.contains(chainId); };
    eligibleChains_.clear();
    for (const auto& [chainId, chain] : package_.chains) {
        // finishedChains_ must be complete by now, whatever the order of the chains. It holds
        // chains of both types, so a required chain may be of another type than this controller's.
        // An empty list of requirements passes.
        if (chain.chainType == controllerChainType_ && !isFinished(chainId) &&
            std::all_of(chain.requiresChains.begin(), chain.requiresChains.end(), isFinished)) {
            eligibleChains_.push_back(&chain);
        }
    }
}

bool BoardTasksControllerBase::isChainActive(const TasksChain& chain) const {
    const auto isDone = [](const EpisodeTaskId& task) {
        const Ref<WorldTaskController>& mainLine = IMainTasks::Instance().mainTasks();
        // Without a main line no map task counts as done, so a chain that requires one stays
        // closed, while a chain that requires none is unaffected.
        return mainLine && mainLine->isMapTaskDone(task);
    };
    return !finishedChains_.contains(chain.chainId) &&
           LevelManager::currentLevel() >= chain.minExperienceLevel &&
           std::all_of(chain.requiresMapTasks.begin(), chain.requiresMapTasks.end(), isDone);
}

Ref<LevelTask> BoardTasksControllerBase::currentTaskOf(const TasksChain& chain) {
    // This adds a state for a chain that has none, so building the offer can change the record.
    const PlayerChainState& state = boardTasks().getChainState(chain.chainId);
    const Ref<LevelTask> task = chain.getTask(state.completedTasks);
    // The insert comes last, so a task is remembered only when it is really made harder, and later
    // rebuilds do not set its items again.
    if (task && state.complexity > 0 && increasedComplexityTasks_.insert(task.get()).second) {
        increaseTaskComplexity(*task);
    }
    return task;
}

Task<bool> BoardTasksControllerBase::finishTask(Ref<ITask> task) {
    const Ref<LevelTask> own = task.as<LevelTask>();
    // Only a task on offer counts, so a second tap cannot finish the chain's next task with it.
    const bool isOwn = own && own->levelTaskType == controllerTaskType_ &&
                       own->tasksPackageId == package_.tasksId &&
                       Lists::contains(activeBoardTasks_.value(), own.get());
    if (isOwn) {
        completeTaskInChain(own->chainId);
    }
    // A task of another kind, type or package, or one not on offer, yields false and leaves the
    // record untouched.
    return completedTask(isOwn);
}

bool BoardTasksControllerBase::canFinishTask(const ITask& task) const {
    return task.getTaskType() == controllerTaskType_ &&
           taskController_->tableController()->isEnoughItems(task.mergeItems()) &&
           Currency::isEnough(task.requiresCurrency());
}

int BoardTasksControllerBase::getTaskComplexityIncreaseLevel() {
    const Ref<AccumulatedUserInfo>& user = AnalyticsManager::Instance().userInfo();
    const int threshold =
        RemoteConfig::getInt("complexity", "coinsMakeHarder", DEFAULT_COINS_MAKE_HARDER);
    // The better of the two days decides, so a new day does not lower the level at once: with a
    // threshold of 1500, 200 coins today and 1600 the day before give 1. Without user info the
    // result is 0.
    return user && std::max(user->coinsToday, user->coinsPreviousDay) >= threshold ? 1 : 0;
}

void BoardTasksControllerBase::increaseTaskComplexity(LevelTask& task) {
    // Starts from the declared items and not from the current ones, so a repeated call gives the
    // same result instead of climbing another level.
    std::vector<MergeItemQuantity> items = task.declaredItems();
    std::transform(items.begin(), items.end(), items.begin(), increaseTaskItemLevel);
    task.setMergeItems(std::move(items));
}

void BoardTasksControllerBase::saveOnBackend(PlayerBoardTasks& record,
                                             bool overrideCompletedTasks) {
    // Changed before the action is made, so that the action carries the new revision.
    record.revision = Guid::random();
    ApiPendingActions::Instance().addAction(
        makeRef<BoardTasksSavePendingAction>(record, overrideCompletedTasks));
}
