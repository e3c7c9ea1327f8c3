#pragma once

#include "task_catalog/level_tasks_builder.h"

/// The board tasks of the main board, read from content/board_tasks/main.json.
class TasksList : public LevelTasksBuilder<TasksList> {
public:
    static constexpr char TASKS_ID[] = "main";

    // The chains that the tutorials teach with. The file gives every chain such a name.
    static constexpr int INITIAL_CHAIN = 0;
    static constexpr int CLOTHES_CHAIN_1 = 7;

    explicit TasksList(std::string file = "board_tasks/main.json");

private:
    void buildTasks() override;

    std::string file_;
};
