/*
 * Looks up which listed task of the main line is on offer now, and so which prize replaces the
 * usual one; nothing is stored between calls.
 */
#include "world/daily/long_term_tasks.h"

#include "world/lines/main_tasks.h"
#include "world/lines/world_task_controller.h"
#include "world/tasks/task_controller_queries.h"

std::optional<LongTermTask> LongTermTaskManager::getCurrentLongTermTask() {
    static const EpisodeTaskId TASK_TO_START{"episode-xxx", 685};
    static const std::vector<LongTermTask> longTermTasks{
        {TASK_TO_START, {"long-term-1-sheep-creator", 0}},
    };
    const WorldTaskController& mainLine = *IMainTasks::Instance().mainTasks();
    // List order is priority: the first match wins, even if a later entry is active too.
    for (const LongTermTask& task : longTermTasks) {
        if (!mainLine.isMapTaskDone(task.taskId) &&
            TaskControllerExtensions::isMapTaskActive(mainLine, task.taskId)) {
            return task;
        }
    }
    return std::nullopt;
}

std::optional<MergeItemId> LongTermTaskManager::getTaskPrize() {
    const std::optional<LongTermTask> task = getCurrentLongTermTask();
    // No value means that no prize replaces the usual one.
    return task ? std::optional(task->taskPrize) : std::nullopt;
}
