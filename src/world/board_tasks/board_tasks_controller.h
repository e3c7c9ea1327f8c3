#pragma once

#include "world/board_tasks/board_tasks_controller_base.h"

/// Offers the current task of every open chain that is played once.
class BoardTasksController : public BoardTasksControllerBase {
public:
    explicit BoardTasksController(const TasksPackage& package);

    int getDoneTasks(TaskType taskType) const override;
    bool isBoardTaskDone(int chainId, int taskIndex) const;

private:
    void completeTaskInChain(int chainId) override;
    void rebuildActiveTasks() override;
};

/// Over the main board's package.
struct BoardTasksControllerFactory : IExtraTaskControllerFactory {
    Ref<IExtraTaskController> createExtraTaskController() const override;
};
