#pragma once

#include "board/rules/task_requirements.h"
#include "task_catalog/task_controller.h"

class LevelTask;

/// What the board, the tutorials and the pop-ups ask about a controller's active tasks.
namespace TaskControllerExtensions {

/// The first attached controller that is a `T`, or none.
template <class T>
Ref<T> getExtraTaskController(const ITaskController& controller) {
    for (const Ref<IExtraTaskController>& extra : controller.extraTaskControllers()) {
        if (Ref<T> wanted = extra.template as<T>()) {
            return wanted;
        }
    }
    return nullptr;
}

void openMergeLevelScene(ITaskController& controller);
std::optional<WorldRenderingParams> getCurrentRenderingParams(ITaskController& controller);

bool isMapTaskActive(const ITaskController& controller, const EpisodeTaskId& taskId);
/// How many active map tasks the balance would pay for, cheapest first.
int readyToFinishWithCurrentCurrency(const ITaskController& controller, CurrencyType currencyType);

int getTaskPopUpPriority(const ITaskController& controller, const ITask& task);

Ref<LevelTask> getActiveBoardTask(const ITaskController& controller, int chainId,
                                  int taskInChainId);
bool isBoardTaskActive(const ITaskController& controller, int chainId, int taskInChainId);
bool isBoardMainTaskDone(const ITaskController& controller, int chainId, int taskInChainId);
BoardTaskList gerReadyToFinishBoardTasks(const ITaskController& controller);
int getActiveBoardTasksCount(const ITaskController& controller, TaskType taskType);
int getReadyToFinishTasksCount(const ITaskController& controller, TaskType taskType);

} // namespace TaskControllerExtensions
