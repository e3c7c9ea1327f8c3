/*
 * Builds a TasksPackage of chains of level tasks, through chained builder calls or from a JSON
 * content file. For a file, readChains passes each entry to readChain, which registers the chain,
 * sets its conditions, turns the JSON tasks into LevelTaskBuilders and then appends them together.
 * The tasks take their package, chain and position ids only on being appended. Bad content stops
 * the work with a ContentError. build comes last and gives the package away.
 */
#include "task_catalog/level_tasks_builder.h"

#include "app/content/content_file.h"
#include "catalog/items_list.h"
#include "platform/base/lists.h"
#include "platform/base/strings.h"

#include <fmt/core.h>

namespace {

// Looks the item up with a quantity of 1 and throws for a missing one, so a task can't be built
// around an item that the list does not know.
MergeItemQuantity oneOf(std::string_view groupId, int level) {
    const auto quantity = ItemsList::Instance().getItemQuantity(groupId, level, 1);
    if (!quantity) {
        throw ContentError(fmt::format("Item missing {}/{}", groupId, level));
    }
    return *quantity;
}

template <class T>
void addEachOnce(std::vector<T>& list, const std::vector<T>& values) {
    // Each value is checked against the growing list, so repeats within values are dropped too:
    // {1, 2} with {2, 3, 3} becomes {1, 2, 3}.
    for (const T& value : values) {
        if (!Lists::contains(list, value)) {
            list.push_back(value);
        }
    }
}

/// Splits "makeup-item:2" into its group and level.
std::pair<std::string, int> readItemId(const std::string& id) {
    const std::vector<std::string> fields = Strings::split(id, ':');
    const std::optional<int> level = Strings::parseInt(fields.back());
    // "makeup-item" and "a:b:2" are refused for their field count, "makeup-item:x" for its level.
    if (fields.size() != 2 || !level) {
        throw ContentError(fmt::format("\"{}\" is no item id", id));
    }
    return {fields.front(), *level};
}

LevelTaskBuilder readTask(const JSONObject& json) {
    LevelTaskBuilder task(ContentFile::toEnum<BoardTaskHero>("Hero" + json.getString("hero", "")));
    // Tickets win when both are present; without them the coins are read.
    if (json.hasKey("tickets")) {
        task.tickets(json.getInt("tickets"));
    } else {
        task.coins(json.getInt("coins"));
    }
    for (const std::string& id : json.readArrayString("requires")) {
        const auto [group, level] = readItemId(id);
        task.requiresItem(group, level);
    }
    if (task.task()->mergeItems().empty()) {
        throw ContentError("it asks for nothing");
    }
    if (const std::optional<std::string> prize = json.getString("prize")) {
        const auto [group, level] = readItemId(*prize);
        task.prize(group, level);
    }
    return task;
}

} // namespace

LevelTaskBuilder::LevelTaskBuilder(BoardTaskHero hero) : task_(makeRef<LevelTask>(hero)) {}

LevelTaskBuilder& LevelTaskBuilder::coins(int amount) {
    // Shares one field with tickets, so the later call decides the currency.
    task_->prizeCurrency_ = Currency{CurrencyType::Coins, amount};
    return *this;
}

LevelTaskBuilder& LevelTaskBuilder::tickets(int amount) {
    task_->prizeCurrency_ = Currency{CurrencyType::Tickets, amount};
    return *this;
}

LevelTaskBuilder& LevelTaskBuilder::requiresItem(std::string_view groupId, int level) {
    task_->declaredItems_.push_back(oneOf(groupId, level));
    // Copied anew each time, so that both lists match after the call.
    task_->mergeItems_ = task_->declaredItems_;
    return *this;
}

LevelTaskBuilder& LevelTaskBuilder::prize(std::string_view groupId, int level) {
    // Checked before the push, so this call can't take the list beyond MAX_PRIZES.
    if (Lists::count(task_->prizeItems_) >= MAX_PRIZES) {
        throw ContentError("Too many prizes in task");
    }
    task_->prizeItems_.push_back(oneOf(groupId, level));
    return *this;
}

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
        LevelTask& task = *builder.task();
        task.tasksPackageId = package_.tasksId;
        task.chainId = chainId_;
        // The count before the push is the task's position from 0, and it runs on over several
        // calls: after three tasks the next one gets 3.
        task.chainSequenceId = Lists::count(edited.tasks);
        // Reads the chain type as it is now, so unlimitedChain has to be called before tasks.
        if (edited.chainType == ChainType::Unlimited) {
            task.levelTaskType = TaskType::MainTaskUnlimited;
        }
        edited.tasks.push_back(builder.task());
    }
    return *this;
}

TasksPackage TasksPackageBuilder::build() && {
    // Has to run before the move, which leaves this builder spent.
    buildTasks();
    return std::move(package_);
}

ChainBuilder TasksPackageBuilder::chain(int chainId, std::string name) {
    if (package_.chains.contains(chainId)) {
        throw ContentError(fmt::format("Chain Id duplicate {}", chainId));
    }
    package_.chains.set(chainId, {chainId, std::move(name)});
    return {package_, chainId};
}

void TasksPackageBuilder::readChains(const std::string& file) {
    for (const JSONObject& json : ContentFile::read(file).get<std::vector<JSONObject>>("chains")) {
        ContentFile::within(file, [&] { readChain(json); });
    }
}

void TasksPackageBuilder::readChain(const JSONObject& json) {
    const int id = json.getInt("id");
    ChainBuilder builder = chain(id, json.getString("name", ""));
    if (json.getBool("unlimited")) {
        builder.unlimitedChain().priority(json.getInt("priority"));
    }
    builder.requiresLevel(json.getInt("level")).requiresChains(json.readArrayInt("requiresChains"));

    std::vector<LevelTaskBuilder> tasks;
    for (const JSONObject& task : json.get<std::vector<JSONObject>>("tasks")) {
        // The size is the number of tasks read so far, so the first task is named 0. They are
        // gathered before the append, so a bad one throws while the chain still has no tasks.
        tasks.push_back(ContentFile::within(fmt::format("chain {}, task {}", id, tasks.size()),
                                            [&] { return readTask(task); }));
    }
    builder.tasks(tasks);
}
