#pragma once

#include "world/board_tasks/board_tasks_controller_base.h"

/// Fills the places that the normal tasks leave free with tasks of the chains that never end.
class BoardUnlimitedTasksController : public BoardTasksControllerBase {
public:
    /// The places that normal and unlimited tasks fill together.
    static constexpr int MAX_ACTIVE_UNLIMITED_CHAINS = 3;

    explicit BoardUnlimitedTasksController(const TasksPackage& package);

private:
    void completeTaskInChain(int chainId) override;
    void rebuildActiveTasks() override;

    int countNormalTasks() const;
    std::vector<const TasksChain*> pickChains() const;
    bool hasChainActiveTask(const TasksChain& chain) const;
    void updateActiveChainStates();
};

struct BoardUnlimitedTasksControllerFactory : IExtraTaskControllerFactory {
    /// Without a package it makes no controller.
    explicit BoardUnlimitedTasksControllerFactory(const TasksPackage* package)
        : tasksPackage(package) {}

    Ref<IExtraTaskController> createExtraTaskController() const override;

    const TasksPackage* tasksPackage;
};
