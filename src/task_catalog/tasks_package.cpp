/*
 * Derives a board task's id and pop-up priority from its fields, and looks up tasks and chains so
 * that an unknown index or id gives null or 0.
 */
#include "task_catalog/tasks_package.h"

#include "analytics/analytics_types.h"
#include "platform/base/arithmetic.h"
#include "platform/base/lists.h"

#include <fmt/core.h>

std::string LevelTask::taskId() const {
    return fmt::format("task.{}.{}.{}", tasksPackageId, chainId, chainSequenceId);
}

std::string LevelTask::getTaskTemplate(const TasksTemplates& templates) const {
    return templates.heroTaskTemplate;
}

// The share becomes whole tenths: 0.5 gives 5 and 1.0 gives 10, so nearly finished tasks rank
// higher.
int LevelTask::getTaskPopUpPriority(float finishProgress) const {
    return Math::roundToInt(finishProgress * 10);
}

MissionType LevelTask::analyticsType() const {
    return MissionType::MergeTask;
}

Ref<LevelTask> TasksChain::getTask(int index) const {
    return index >= 0 && index < Lists::count(tasks) ? tasks[index] : nullptr;
}

int TasksPackage::getTasksInChain(int chainId) const {
    const TasksChain* chain = chains.find(chainId);
    return chain ? Lists::count(chain->tasks) : 0;
}
