/*
 * Offers tasks of unlimited chains in the places that main tasks leave free, and starts a chain
 * again after its last task. An offer is marked in the chain's state by unlockedTasks being one
 * above completedTasks; finishing the task makes the two equal, which frees the place. The chain
 * then competes by priority again, and its state is dropped if it is not picked.
 */
#include "world/board_tasks/board_unlimited_tasks_controller.h"

#include "platform/base/lists.h"
#include "world/board_tasks/player_board_tasks.h"

BoardUnlimitedTasksController::BoardUnlimitedTasksController(const TasksPackage& package)
    : BoardTasksControllerBase(package, TaskType::MainTaskUnlimited, ChainType::Unlimited) {}

void BoardUnlimitedTasksController::rebuildActiveTasks() {
    BoardTaskList tasks;
    for (const TasksChain* chain : pickChains()) {
        PlayerChainState& state = boardTasks().getChainState(chain->chainId);
        // Marks the task as offered, so that later rebuilds keep it: with 2 done this is 3, and
        // hasChainActiveTask holds until the third is finished.
        state.unlockedTasks = state.completedTasks + 1;
        if (const Ref<LevelTask> task = currentTaskOf(*chain)) {
            tasks.push_back(task);
        }
    }
    if (!ITaskExtensions::isSame(activeBoardTasks_.value(), tasks)) {
        // Trimmed before the new list is announced, so subscribers find the record in step with
        // it.
        updateActiveChainStates();
        activeBoardTasks_.setValue(std::move(tasks));
    }
}

// Asks the host's other controllers, since its own list lags behind them while it is being built.
int BoardUnlimitedTasksController::countNormalTasks() const {
    int count = 0;
    for (const Ref<IExtraTaskController>& extra : taskController_->extraTaskControllers()) {
        // This controller may be in the list too, but its own tasks are of another type and add
        // nothing.
        for (const Ref<IBoardTask>& task : extra->activeBoardTasks().value()) {
            count += task->getTaskType() == TaskType::MainTask;
        }
    }
    return count;
}

std::vector<const TasksChain*> BoardUnlimitedTasksController::pickChains() const {
    std::vector<const TasksChain*> picks = eligibleChains_;
    std::erase_if(picks, [this](const TasksChain* chain) { return !isChainActive(*chain); });
    Lists::sortByDescending(picks, [](const TasksChain* chain) { return chain->priority; });
    const int freePlaces = MAX_ACTIVE_UNLIMITED_CHAINS - countNormalTasks();
    // The lower bound covers more than 3 normal tasks, where freePlaces is negative; the upper one
    // keeps resize from padding the list with null pointers.
    picks.resize(std::clamp(freePlaces, 0, Lists::count(picks)));

    // A task that was offered stays until it is finished.
    for (const TasksChain* chain : eligibleChains_) {
        // This can go past the limit: if an unlimited task is on offer and the normal tasks grow
        // to 3, it stays as a fourth.
        if (!Lists::contains(picks, chain) && hasChainActiveTask(*chain)) {
            picks.push_back(chain);
        }
    }
    return picks;
}

bool BoardUnlimitedTasksController::hasChainActiveTask(const TasksChain& chain) const {
    if (const PlayerChainState* state = boardTasks().findChainState(chain.chainId)) {
        return state->unlockedTasks == state->completedTasks + 1;
    }
    // An offer is not saved by itself, so a record from the server may know nothing of it.
    return isChainActive(chain) &&
           Lists::contains(activeBoardTasks_.value(), chain.getTask(0).get());
}

// A chain that was not picked again after its task was finished forgets its position.
void BoardUnlimitedTasksController::updateActiveChainStates() {
    std::erase_if(boardTasks().chainStates, [this](const PlayerChainState& state) {
        const TasksChain* chain = package().chains.find(state.chainId);
        // States of chains that the package lacks go as well, while those of normal chains stay.
        return !chain || (chain->chainType == ChainType::Unlimited &&
                          state.unlockedTasks == state.completedTasks);
    });
}

void BoardUnlimitedTasksController::completeTaskInChain(int chainId) {
    PlayerChainState& state = boardTasks().getChainState(chainId);
    ++state.completedTasks;
    state.complexity = getTaskComplexityIncreaseLevel();
    // After the fourth task of a chain of 4, both counts return to 0, so the chain can be offered
    // from its first task.
    if (state.completedTasks >= package().getTasksInChain(chainId)) {
        state.completedTasks = 0;
        state.unlockedTasks = 0;
    }
    // Rebuilt before saving, so the saved record already holds the new offers and lacks the
    // dropped states. The rebuild may erase state, which must not be used after it.
    rebuildActiveTasks();
    // true lets a count go down; otherwise the merge would keep the higher one and undo the
    // restart.
    saveOnBackend(boardTasks(), true);
}

Ref<IExtraTaskController> BoardUnlimitedTasksControllerFactory::createExtraTaskController() const {
    return tasksPackage ? makeRef<BoardUnlimitedTasksController>(*tasksPackage) : nullptr;
}
