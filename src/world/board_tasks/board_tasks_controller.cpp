/*
 * Offers the current task of the normal chains that are open to the player, and advances a chain
 * when its task is finished. On a player update the base class refreshes finishedChains_ and
 * eligibleChains_ before it calls rebuildActiveTasks, which relies on that order. Finishing a task
 * changes and saves the record but leaves the offer alone; the rebuild follows from the player
 * update.
 */
#include "world/board_tasks/board_tasks_controller.h"

#include "analytics/analytics_manager.h"
#include "platform/base/lists.h"
#include "task_catalog/tasks_list.h"
#include "world/board_tasks/player_board_tasks.h"

namespace {

void reportUnlockedTasks(const BoardTaskList& before, const BoardTaskList& after) {
    // What is on offer at start-up is no news.
    if (before.empty()) {
        return;
    }
    for (const Ref<IBoardTask>& task : after) {
        if (!Lists::contains(before, task)) {
            AnalyticsManager::Instance().logUnlockTask(*task, std::nullopt);
        }
    }
}

} // namespace

BoardTasksController::BoardTasksController(const TasksPackage& package)
    : BoardTasksControllerBase(package, TaskType::MainTask, ChainType::Normal) {}

void BoardTasksController::rebuildActiveTasks() {
    BoardTaskList tasks;
    for (const TasksChain* chain : eligibleChains_) {
        if (const Ref<LevelTask> task = isChainActive(*chain) ? currentTaskOf(*chain) : nullptr) {
            tasks.push_back(task);
        }
    }
    if (!ITaskExtensions::isSame(activeBoardTasks_.value(), tasks)) {
        // Reported before setValue, while the subject still holds the old list and tasks has not
        // been moved from.
        reportUnlockedTasks(activeBoardTasks_.value(), tasks);
        activeBoardTasks_.setValue(std::move(tasks));
    }
}

void BoardTasksController::completeTaskInChain(int chainId) {
    PlayerBoardTasks& record = boardTasks();
    PlayerChainState& state = record.getChainState(chainId);
    ++state.completedTasks;
    state.complexity = getTaskComplexityIncreaseLevel();
    // This may erase the chain's state and leave the reference above dangling, so state must be
    // written before it and not used after.
    BoardTasksUtilities::normalizeTasks(record, package());
    // The save announces the record, and that brings the next task.
    saveOnBackend(record, false);
}

int BoardTasksController::getDoneTasks(TaskType taskType) const {
    if (taskType != TaskType::MainTask) {
        return 0;
    }
    int sum = 0;
    for (const int chainId : finishedChains_) {
        const TasksChain* chain = package().chains.find(chainId);
        sum += chain && chain->chainType == ChainType::Normal ? Lists::count(chain->tasks) : 0;
    }
    for (const PlayerChainState& state : boardTasks().chainStates) {
        sum += state.completedTasks;
    }
    return sum;
}

bool BoardTasksController::isBoardTaskDone(int chainId, int taskIndex) const {
    const PlayerChainState* state = boardTasks().findChainState(chainId);
    // completedTasks is a count and taskIndex starts at 0: with 2 done, indexes 0 and 1 are done
    // and 2 is not. A finished chain may have no state left, so the set answers for it.
    return finishedChains_.contains(chainId) || (state && state->completedTasks > taskIndex);
}

Ref<IExtraTaskController> BoardTasksControllerFactory::createExtraTaskController() const {
    return makeRef<BoardTasksController>(TasksList::getPackage());
}
