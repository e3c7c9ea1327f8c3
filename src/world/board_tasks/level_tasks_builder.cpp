/*
 * Assembles a package of task chains from fluent calls and throws ContentError on a missing item,
 * too many prizes or a repeated chain id. LevelTaskBuilder fills one task, ChainBuilder edits a
 * chain inside the package, and TasksPackageBuilder adds chains and hands the package over. Tasks
 * learn their package, chain and position when they are added to a chain, so the chain's type has
 * to be set by then.
 */
#include "world/board_tasks/level_tasks_builder.h"

#include "catalog/items_list.h"
#include "platform/base/lists.h"
#include "world/content/content_file.h"

#include <fmt/core.h>

namespace {

// An unknown item stops the build here, so tasks hold no empty entries.
MergeItemQuantity oneOf(std::string_view groupId, int level) {
    const auto quantity = ItemsList::Instance().getItemQuantity(groupId, level, 1);
    if (!quantity) {
        throw ContentError(fmt::format("Item missing {}/{}", groupId, level));
    }
    return *quantity;
}

template <class T>
void addEachOnce(std::vector<T>& list, const std::vector<T>& values) {
    // Keeps the order of first appearance: adding 2 and 3 to a list of 1 and 2 gives 1, 2, 3.
    for (const T& value : values) {
        if (!Lists::contains(list, value)) {
            list.push_back(value);
        }
    }
}

} // namespace

LevelTaskBuilder::LevelTaskBuilder(BoardTaskHero hero) : task_(makeRef<LevelTask>(hero)) {}

LevelTaskBuilder& LevelTaskBuilder::coins(int amount) {
    // coins and tickets write the same field, so the last call wins and a task pays one currency.
    task_->prizeCurrency_ = Currency{CurrencyType::Coins, amount};
    return *this;
}

LevelTaskBuilder& LevelTaskBuilder::tickets(int amount) {
    task_->prizeCurrency_ = Currency{CurrencyType::Tickets, amount};
    return *this;
}

LevelTaskBuilder& LevelTaskBuilder::requiresItem(std::string_view groupId, int level) {
    task_->declaredItems_.push_back(oneOf(groupId, level));
    // declaredItems_ remains the base for making a task harder, while mergeItems_ is what may be
    // replaced then, so both start out equal.
    task_->mergeItems_ = task_->declaredItems_;
    return *this;
}

LevelTaskBuilder& LevelTaskBuilder::prize(std::string_view groupId, int level) {
    if (Lists::count(task_->prizeItems_) >= MAX_PRIZES) {
        throw ContentError("Too many prizes in task");
    }
    task_->prizeItems_.push_back(oneOf(groupId, level));
    return *this;
}

// Call this before tasks, which reads the chain type to set the type of the tasks it adds.
ChainBuilder& ChainBuilder::unlimitedChain() {
    chain().chainType = ChainType::Unlimited;
    return *this;
}

ChainBuilder& ChainBuilder::priority(int priority) {
    chain().priority = priority;
    return *this;
}

ChainBuilder& ChainBuilder::requiresLevel(int level) {
    chain().minExperienceLevel = level;
    return *this;
}

ChainBuilder& ChainBuilder::requiresChains(const std::vector<int>& chainIds) {
    addEachOnce(chain().requiresChains, chainIds);
    return *this;
}

ChainBuilder& ChainBuilder::requiresTasks(const std::vector<EpisodeTaskId>& taskIds) {
    addEachOnce(chain().requiresMapTasks, taskIds);
    return *this;
}

ChainBuilder& ChainBuilder::tasks(const std::vector<LevelTaskBuilder>& tasks) {
    TasksChain& edited = chain();
    for (const LevelTaskBuilder& builder : tasks) {
        // The builder's own task goes into the chain, so a builder should be used once: adding it
        // again would overwrite the chain and position set here.
        LevelTask& task = *builder.task();
        task.tasksPackageId = package_.tasksId;
        task.chainId = chainId_;
        // Taken before the push, so positions start at 0, and a second call to tasks goes on from
        // where the first ended.
        task.chainSequenceId = Lists::count(edited.tasks);
        if (edited.chainType == ChainType::Unlimited) {
            task.levelTaskType = TaskType::MainTaskUnlimited;
        }
        edited.tasks.push_back(builder.task());
    }
    return *this;
}

// Callable on an expiring builder only, because the package is moved out and the builder has
// nothing left to build from.
TasksPackage TasksPackageBuilder::build() && {
    buildTasks();
    return std::move(package_);
}

ChainBuilder TasksPackageBuilder::chain(int chainId, std::string name) {
    // Ids must be unique within the package, since the player's progress is stored by chain id.
    if (package_.chains.contains(chainId)) {
        throw ContentError(fmt::format("Chain Id duplicate {}", chainId));
    }
    package_.chains.set(chainId, {chainId, std::move(name)});
    return {package_, chainId};
}
