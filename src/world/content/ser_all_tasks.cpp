/*
 * Reads and writes an episode's tasks file and checks it while reading. Loading first fills the
 * lookup tables and then follows the dependencies to give each task its draw order. The lists keep
 * the file's order and are what gets written back; the tables are rebuilt from them on every read
 * and share the same task objects.
 */
#include "world/content/ser_all_tasks.h"

#include "app/content/content_file.h"

#include <fmt/core.h>

namespace {

/// The draw order of a task whose dependencies are being followed.
constexpr int ORDER_UNDER_WAY = -1;

// Stops the load at the first prize whose item cannot be found, and names the task and the item.
void checkPrizes(const SerTask& task) {
    for (const MergeItemQuantity& prize : task.prizeItems()) {
        if (!prize.item()) {
            throw ContentError(fmt::format("task {} gives the unknown item {}",
                                           task.tasksEditorId(), prize.mergeItemSerializationId));
        }
    }
}

} // namespace

JSONObject SerTaskEpisode::toJSON() const {
    return {{"t", tasks},
            {"d", isDebug},
            {"et", episodeTitle},
            {"ed", episodeDescription},
            {"eto", isEpisodeTurnOff},
            {"erb", episodeRevealBonus},
            {"it", introTitle},
            {"id", introDescription}};
}

void SerTaskEpisode::fromJSON(const JSONObject& json) {
    json.read("t", tasks)
        .read("d", isDebug)
        .read("et", episodeTitle)
        .read("ed", episodeDescription)
        .read("eto", isEpisodeTurnOff)
        .read("erb", episodeRevealBonus)
        .read("it", introTitle)
        .read("id", introDescription);
}

JSONObject SerTaskCustomTasks::toJSON() const {
    return {{"t", tasks}};
}

void SerTaskCustomTasks::fromJSON(const JSONObject& json) {
    json.read("t", tasks);
}

Ref<SerCustomTask> SerAllTasks::getCustomTaskById(const std::string& name) const {
    return customTasks_.valueOr(name);
}

// A task must both belong to the group and carry a decor choice. The result keeps file order and
// may be empty.
std::vector<Ref<SerTask>>
SerAllTasks::getChooseDecorTasksByGroupId(std::string_view groupId) const {
    std::vector<Ref<SerTask>> found;
    for (const Ref<SerTask>& task : tasksList.tasks) {
        if (task->groupId() == groupId && task->hasChooseDecorStateAction()) {
            found.push_back(task);
        }
    }
    return found;
}

Ref<SerTask> SerAllTasks::getVariationTaskForGroup(const std::string& groupId) const {
    return variationTasks_.valueOr(groupId);
}

JSONObject SerAllTasks::toJSON() const {
    return {{"tasks", tasksList}, {"customTasks", customTasksList}};
}

void SerAllTasks::fromJSON(const JSONObject& json) {
    *this = {};
    json.read("tasks", tasksList).read("customTasks", customTasksList);
    for (const Ref<SerTask>& task : tasksList.tasks) {
        // Asked before the task is entered, so any hit is an earlier task with the same id. A
        // repeated id ends the load; it does not replace the first.
        if (getTaskById(task->tasksEditorId())) {
            throw ContentError(fmt::format("task {} is declared twice", task->tasksEditorId()));
        }
        checkPrizes(*task);
        tasks_.set(task->tasksEditorId(), task);
        // A later variation task of the same group replaces the earlier one. Tasks without a group
        // are left out, as they could not be told apart.
        if (task->isVariationTask() && !task->groupId().empty()) {
            variationTasks_.set(task->groupId(), task);
        }
        if (task->milestoneBenefit) {
            milestoneRewardTasks.push_back(task);
        }
    }
    for (const Ref<SerCustomTask>& task : customTasksList.tasks) {
        // An unnamed custom task stays in the list but cannot be looked up. A repeated name is no
        // error here: the last one wins.
        if (!task->taskNameId.empty()) {
            customTasks_.set(task->taskNameId, task);
        }
    }
    // Must come after the loop that fills `tasks_`, since a task may depend on one written further
    // down.
    assignDrawOrder();
}

void SerAllTasks::assignDrawOrder() {
    for (const Ref<SerTask>& task : tasksList.tasks) {
        getOrder(*task);
    }
}

// Gives a task one more than the highest order among its dependencies, so it always comes after
// them. If 1 has none, 2 needs 1, and 3 needs 1 and 2, the orders are 1, 2 and 3.
int SerAllTasks::getOrder(SerTask& task) {
    // Meeting the mark again means that the path has come back to a task still being worked out,
    // as when 4 needs 5 and 5 needs 4.
    if (task.drawOrder == ORDER_UNDER_WAY) {
        throw ContentError(fmt::format("task {} depends on itself", task.tasksEditorId()));
    }
    // 0 stands for not yet known; a finished order is at least 1 and is used again without another
    // walk.
    if (task.drawOrder != 0) {
        return task.drawOrder;
    }
    // Set before the dependencies are followed, or a circle would recurse without end.
    task.drawOrder = ORDER_UNDER_WAY;
    int deepest = 0;
    for (const int id : task.dependencies) {
        const Ref<SerTask> dependency = getTaskById(id);
        if (!dependency) {
            throw ContentError(fmt::format("task {} depends on task {}, which the episode lacks",
                                           task.tasksEditorId(), id));
        }
        deepest = std::max(deepest, getOrder(*dependency));
    }
    return task.drawOrder = deepest + 1;
}
