/*
 * Answers each question about the main line by asking the main task controller anew, so no state
 * is kept here.
 */
#include "tutorials/player_standing.h"

#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace PlayerStanding {

WorldTaskController& mainTasks() {
    return *TaskManager::Instance().mainTasks();
}

int mapTasksDone() {
    return mainTasks().getDoneTasks(TaskType::WorldTask);
}

int boardTasksDone() {
    return mainTasks().getDoneTasks(TaskType::MainTask);
}

// The ready list can hold tasks of other types, so this may return null while `hasTaskToHandIn`
// says true.
Ref<IBoardTask> readyBoardTask() {
    for (const auto& task : TaskControllerExtensions::gerReadyToFinishBoardTasks(mainTasks())) {
        if (task->getTaskType() == TaskType::MainTask) {
            return task;
        }
    }
    return nullptr;
}

bool hasTaskToHandIn() {
    return !TaskControllerExtensions::gerReadyToFinishBoardTasks(mainTasks()).empty();
}

} // namespace PlayerStanding
