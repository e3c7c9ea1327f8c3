#pragma once

#include "platform/base/ordered.h"
#include "task_catalog/task.h"

/// A `Normal` chain is played once; an `Unlimited` one starts again after its last task.
NAMED_ENUM(ChainType, Normal, Unlimited);

/// A board task of a chain: a hero asks for items and pays for them.
class LevelTask : public IBoardTask {
public:
    explicit LevelTask(BoardTaskHero hero) : hero_(hero) {}

    BoardTaskHero hero() const override { return hero_; }
    /// "task.main.7.3".
    std::string taskId() const override;
    std::string title() const override { return {}; }
    std::optional<Currency> prizeCurrency() const override { return prizeCurrency_; }
    TaskType getTaskType() const override { return levelTaskType; }
    std::string getTaskTemplate(const TasksTemplates& templates) const override;
    int getTaskPopUpPriority(float finishProgress) const override;
    std::string analyticsCategory() const override { return "task." + tasksPackageId; }
    MissionType analyticsType() const override;
    std::string toastIfCanNotFinishTask() const override { return {}; }

    /// What the task asks for unless it was made harder.
    const std::vector<MergeItemQuantity>& declaredItems() const { return declaredItems_; }
    void setMergeItems(std::vector<MergeItemQuantity> items) { mergeItems_ = std::move(items); }

    TaskType levelTaskType = TaskType::MainTask;
    std::string tasksPackageId;
    int chainId = 0;
    /// Its position in the chain, from 0.
    int chainSequenceId = 0;

private:
    friend class LevelTaskBuilder;

    BoardTaskHero hero_;
    std::optional<Currency> prizeCurrency_;
    std::vector<MergeItemQuantity> declaredItems_;
};

/// Board tasks that are offered one after the other, and what opens them.
struct TasksChain {
    int chainId = 0;
    /// A label for developers.
    std::string internalName;
    ChainType chainType = ChainType::Normal;
    int minExperienceLevel = 0;
    /// Of the unlimited chains, those with a higher one are offered first.
    int priority = 0;
    std::vector<EpisodeTaskId> requiresMapTasks;
    std::vector<int> requiresChains;
    std::vector<Ref<LevelTask>> tasks;

    /// None past the end.
    Ref<LevelTask> getTask(int index) const;
};

/// The chains of one board, in the order in which their tasks are listed.
struct TasksPackage {
    std::string tasksId;
    OrderedMap<int, TasksChain> chains;

    /// 0 for a chain that the package lacks.
    int getTasksInChain(int chainId) const;
};
