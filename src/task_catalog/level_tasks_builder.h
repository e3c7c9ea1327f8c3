#pragma once

#include "task_catalog/tasks_package.h"

/// Declares one board task. An item that the catalog lacks is an error.
class LevelTaskBuilder {
public:
    static constexpr int MAX_PRIZES = 1;

    explicit LevelTaskBuilder(BoardTaskHero hero);

    LevelTaskBuilder& coins(int amount);
    LevelTaskBuilder& tickets(int amount);
    LevelTaskBuilder& requiresItem(std::string_view groupId, int level);
    LevelTaskBuilder& prize(std::string_view groupId, int level);

    const Ref<LevelTask>& task() const { return task_; }

private:
    Ref<LevelTask> task_;
};

/// Declares one chain: its settings first, then its tasks.
class ChainBuilder {
public:
    ChainBuilder(TasksPackage& package, int chainId) : package_(package), chainId_(chainId) {}

    ChainBuilder& unlimitedChain();
    ChainBuilder& priority(int priority);
    ChainBuilder& requiresLevel(int level);
    ChainBuilder& requiresChains(const std::vector<int>& chainIds);
    ChainBuilder& requiresTasks(const std::vector<EpisodeTaskId>& taskIds);
    ChainBuilder& tasks(const std::vector<LevelTaskBuilder>& tasks);

private:
    TasksChain& chain() { return package_.chains.at(chainId_); }

    TasksPackage& package_;
    int chainId_;
};

/// The base of a package's declaration, whose `buildTasks` calls `chain` and `task`.
class TasksPackageBuilder {
public:
    virtual ~TasksPackageBuilder() = default;

    TasksPackage build() &&;

protected:
    explicit TasksPackageBuilder(std::string tasksId) : package_{std::move(tasksId)} {}

    virtual void buildTasks() = 0;

    ChainBuilder chain(int chainId, std::string name);
    static LevelTaskBuilder task(BoardTaskHero hero) { return LevelTaskBuilder(hero); }
    /// Declares the chains of a file of content/board_tasks/ ("board_tasks/main.json"): each
    /// task's hero, its coins or tickets, the items it asks for and its prize.
    void readChains(const std::string& file);

private:
    void readChain(const JSONObject& json);

    TasksPackage package_;
};

/// Gives the declaration `T` its one package, built on first use and shared from then on.
template <class T>
class LevelTasksBuilder : public TasksPackageBuilder {
public:
    static const TasksPackage& getPackage() {
        static const TasksPackage* const package = new TasksPackage(T().build());
        return *package;
    }

protected:
    using TasksPackageBuilder::TasksPackageBuilder;
};
