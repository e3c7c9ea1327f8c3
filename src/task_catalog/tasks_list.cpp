#include "task_catalog/tasks_list.h"

#include "platform/base/strings.h"
#include "world/content/content_file.h"

#include <fmt/core.h>

namespace {

/// Splits "makeup-item:2" into its group and level.
std::pair<std::string, int> readItemId(const std::string& id) {
    const std::vector<std::string> fields = Strings::split(id, ':');
    const std::optional<int> level = Strings::parseInt(fields.back());
    if (fields.size() != 2 || !level) {
        throw ContentError(fmt::format("\"{}\" is no item id", id));
    }
    return {fields.front(), *level};
}

LevelTaskBuilder readTask(const JSONObject& json) {
    LevelTaskBuilder task(ContentFile::toEnum<BoardTaskHero>("Hero" + json.getString("hero", "")));
    task.coins(json.getInt("coins"));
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

TasksList::TasksList(std::string file) : LevelTasksBuilder(TASKS_ID), file_(std::move(file)) {}

void TasksList::buildTasks() {
    for (const JSONObject& json : ContentFile::read(file_).get<std::vector<JSONObject>>("chains")) {
        ContentFile::within(file_, [&] { readChain(json); });
    }
}

void TasksList::readChain(const JSONObject& json) {
    const int id = json.getInt("id");
    ChainBuilder builder = chain(id, json.getString("name", ""));
    if (json.getBool("unlimited")) {
        builder.unlimitedChain().priority(json.getInt("priority"));
    }
    builder.requiresLevel(json.getInt("level")).requiresChains(json.readArrayInt("requiresChains"));

    std::vector<LevelTaskBuilder> tasks;
    for (const JSONObject& task : json.get<std::vector<JSONObject>>("tasks")) {
        tasks.push_back(ContentFile::within(fmt::format("chain {}, task {}", id, tasks.size()),
                                            [&] { return readTask(task); }));
    }
    builder.tasks(tasks);
}
