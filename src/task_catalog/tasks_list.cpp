/*
 * Fills the main board's package with the chains of its JSON file.
 */
#include "task_catalog/tasks_list.h"

TasksList::TasksList(std::string file) : LevelTasksBuilder(TASKS_ID), file_(std::move(file)) {}

void TasksList::buildTasks() {
    readChains(file_);
}
