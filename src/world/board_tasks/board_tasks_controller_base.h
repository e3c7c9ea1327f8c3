#pragma once

#include "platform/base/weak.h"
#include "task_catalog/task_controller.h"
#include "task_catalog/tasks_package.h"

#include <unordered_set>

class PlayerBoardTasks;

/// Turns the chains of one type in a package, and the player's progress in it, into tasks on offer.
class BoardTasksControllerBase : public IExtraTaskController {
public:
    void init(const SubjectContextRef& context, ITaskController& taskController) override;
    /// Of the whole package, whatever the chains' type.
    int completedTasksCount() const override { return completedTasksCount_; }
    /// Advances the chain. It neither takes the items nor pays: the board does.
    Task<bool> finishTask(Ref<ITask> task) override;
    bool canFinishTask(const ITask& task) const override;

    const TasksPackage& package() const { return package_; }
    /// The package's progress within the current player record.
    PlayerBoardTasks& boardTasks() const;
    /// Whether the level and the map tasks allow a chain that is not finished.
    bool isChainActive(const TasksChain& chain) const;

    /// Counts the chain's current task as done, and saves.
    virtual void completeTaskInChain(int chainId) = 0;

    /// 1 for a player who has lately earned many coins, otherwise 0.
    static int getTaskComplexityIncreaseLevel();
    /// Has the task ask for each of its declared items one level higher, where there is one.
    static void increaseTaskComplexity(LevelTask& task);
    static void saveOnBackend(PlayerBoardTasks& record, bool overrideCompletedTasks);

protected:
    BoardTasksControllerBase(const TasksPackage& package, TaskType taskType, ChainType chainType);

    virtual void rebuildActiveTasks() = 0;

    /// The chain's current task, made harder if its state says so; none past its end.
    Ref<LevelTask> currentTaskOf(const TasksChain& chain);

    /// Not finished, with all their required chains finished; in the package's order.
    std::vector<const TasksChain*> eligibleChains_;
    std::unordered_set<int> finishedChains_;
    Weak<ITaskController> taskController_;

private:
    void rebuildChainsCache();

    const TasksPackage& package_;
    const TaskType controllerTaskType_;
    const ChainType controllerChainType_;
    int completedTasksCount_ = 0;
    std::unordered_set<const LevelTask*> increasedComplexityTasks_;
    /// What the cache was built from: the finished chains, and each chain's tasks done.
    bool isChainsCacheBuilt_ = false;
    std::vector<int> cachedCompletedChains_;
    std::vector<std::pair<int, int>> cachedProgress_;
};
