/*
 * Answers questions about a controller's active tasks by reading its current lists at each call,
 * with no state kept here. The counting and lookup functions build on each other: the ready count
 * filters the active board tasks through `gerReadyToFinishBoardTasks`, and the active check is a
 * lookup that found something. Apart from opening the board, the functions start nothing and spend
 * nothing.
 */
#include "world/tasks/task_controller_queries.h"

#include "board/tables/merge_table_controller_interface.h"
#include "economy/wallet/wallet_managers.h"
#include "platform/base/lists.h"
#include "world/board_tasks/board_tasks_controller.h"
#include "world/lines/world_state_info.h"

namespace {

int countOfType(const BoardTaskList& tasks, TaskType type) {
    return static_cast<int>(std::count_if(
        tasks.begin(), tasks.end(), [&](const auto& task) { return task->getTaskType() == type; }));
}

} // namespace

namespace TaskControllerExtensions {

void openMergeLevelScene(ITaskController& controller) {
    controller.tableController()->openMergeLevelScene(&controller);
}

std::optional<WorldRenderingParams> getCurrentRenderingParams(ITaskController& controller) {
    return controller.getSceneRenderingParams(nullptr);
}

bool isMapTaskActive(const ITaskController& controller, const EpisodeTaskId& taskId) {
    return Lists::findIf(controller.activeMapTasks().value(),
                         [&](const auto& task) { return task->episodeTaskId() == taskId; });
}

int readyToFinishWithCurrentCurrency(const ITaskController& controller, CurrencyType currencyType) {
    const ICurrencyManager* wallet = Currency::getManager(currencyType);
    // A currency without a wallet pays for no task.
    if (!wallet) {
        return 0;
    }
    std::vector<int> prices;
    for (const Ref<IMapTask>& task : controller.activeMapTasks().value()) {
        if (const auto price = task->requiresCurrency();
            price && price->currencyType == currencyType) {
            prices.push_back(price->amount);
        }
    }
    // Paying the cheapest first gives the highest possible count. With a balance of 10 and prices
    // 7, 3 and 5, the loop pays 3 and 5, has 2 left, stops at 7 and returns 2. Only the local
    // balance goes down.
    std::sort(prices.begin(), prices.end());

    int balance = wallet->quantity().value();
    int paid = 0;
    while (paid < Lists::count(prices) && prices[paid] <= balance) {
        balance -= prices[paid++];
    }
    return paid;
}

int getTaskPopUpPriority(const ITaskController& controller, const ITask& task) {
    int met = 0;
    int total = Lists::count(task.mergeItems());
    for (const MergeItemQuantity& required : task.mergeItems()) {
        // An item counts only when its full amount is there: 4 of 5 adds nothing.
        met += controller.tableController()->getItemsAmount(required.mergeItemSerializationId) >=
               required.amount;
    }
    if (const std::optional<Currency> price = task.requiresCurrency()) {
        // The price weighs as much as one item. With two items, one of them complete, and enough
        // currency, 2 of 3 are met and the task is asked with about 0.67.
        met += Currency::isEnough(price);
        ++total;
    }
    // A task that requires nothing is passed 0, which also avoids dividing by zero.
    return task.getTaskPopUpPriority(total > 0 ? static_cast<float>(met) / total : 0);
}

Ref<LevelTask> getActiveBoardTask(const ITaskController& controller, int chainId,
                                  int taskInChainId) {
    for (const Ref<IBoardTask>& each : controller.activeLevelTasks().value()) {
        // Board tasks of another type give null here and are passed over, since only a `LevelTask`
        // has a chain and a place in it.
        const Ref<LevelTask> task = each.as<LevelTask>();
        if (task && task->chainId == chainId && task->chainSequenceId == taskInChainId) {
            return task;
        }
    }
    return nullptr;
}

bool isBoardTaskActive(const ITaskController& controller, int chainId, int taskInChainId) {
    return getActiveBoardTask(controller, chainId, taskInChainId) != nullptr;
}

bool isBoardMainTaskDone(const ITaskController& controller, int chainId, int taskInChainId) {
    const auto chains = getExtraTaskController<BoardTasksController>(controller);
    // Without a chains controller attached, no chain task counts as done.
    return chains && chains->isBoardTaskDone(chainId, taskInChainId);
}

BoardTaskList gerReadyToFinishBoardTasks(const ITaskController& controller) {
    // Works on a copy, so the erasing leaves the controller's own list as it was.
    BoardTaskList tasks = controller.activeLevelTasks().value();
    std::erase_if(tasks, [&](const auto& task) { return !controller.canFinishTask(*task); });
    return tasks;
}

int getActiveBoardTasksCount(const ITaskController& controller, TaskType taskType) {
    return countOfType(controller.activeLevelTasks().value(), taskType);
}

int getReadyToFinishTasksCount(const ITaskController& controller, TaskType taskType) {
    return countOfType(gerReadyToFinishBoardTasks(controller), taskType);
}

} // namespace TaskControllerExtensions
