#include "server/actions/action_table.h"

#include <algorithm>

namespace server {
namespace {

constexpr char BOARD_TASKS[] = "mergeData.boardTasks";

template <class Test>
void removeIf(JSONArray list, Test test) {
    std::erase_if(list.root(), [&](const JSONType& each) { return test(each.as<JSONObject>()); });
}

JSONObject worldOf(const Action& action) {
    return findOrAdd(arrayAt(action.player, "worlds.worldsList"), "worldId",
                     JSONType::of(requireText(action.data, "worldId")));
}

JSONObject taskOf(const Action& action) {
    return findOrAdd(arrayAt(worldOf(action), "tasks"), "taskId",
                     JSONType::of(requireInt(action.data, "taskId")));
}

void markAsBought(const JSONObject& task, int serverId) {
    addUniqueTo(arrayAt(task, "boughtDecors"), JSONType::of(serverId));
}

void approveTask(Action& action) {
    JSONObject task = taskOf(action);
    markAsBought(task, task.getInt("serverId"));
    task.set("serverId", requireInt(action.data, "serverId"));
}

void buyNewDecor(Action& action) {
    markAsBought(taskOf(action), requireInt(action.data, "serverId"));
}

auto isSameDecor(const Action& action) {
    return [taskId = requireInt(action.data, "taskId"),
            serverId = requireInt(action.data, "serverId")](const JSONObject& progress) {
        return progress.getInt("taskId") == taskId && progress.getInt("serverId") == serverId;
    };
}

void addDecorPurchaseSteps(Action& action) {
    JSONArray list = arrayAt(worldOf(action), "decorsPurchaseProgress");
    const auto entries = JSONType(list).as<std::vector<JSONObject>>();
    const auto found = std::find_if(entries.begin(), entries.end(), isSameDecor(action));
    JSONObject progress{{"taskId", action.data["taskId"]}, {"serverId", action.data["serverId"]}};
    if (found == entries.end()) {
        list.Add(progress);
    } else {
        progress = *found;
    }
    addAt(progress, "completedSteps", requireInt(action.data, "stepsCount"));
}

void completeDecorPurchaseProgress(Action& action) {
    removeIf(arrayAt(worldOf(action), "decorsPurchaseProgress"), isSameDecor(action));
}

void claimMilestoneReward(Action& action) {
    addUniqueTo(arrayAt(worldOf(action), "claimedMilestoneRewards"),
                JSONType::of(requireInt(action.data, "taskId")));
}

/// Merges as the game does, so that without the override progress never goes back. Unlike the game
/// it also takes over each chain's complexity, and the revision.
void saveBoardTasks(Action& action) {
    const JSONObject saved = requireObject(action.data, "boardTasks");
    const bool isOverride = action.data.getBool("overrideCompletedTasks");
    JSONObject record = findOrAdd(arrayAt(action.player, BOARD_TASKS), "tasksId",
                                  JSONType::of(requireText(saved, "tasksId")));
    record.set("revision", saved["revision"]);

    const JSONArray completed = arrayAt(record, "completedChains");
    for (const int chainId : saved.readArrayInt("completedChains")) {
        addUniqueTo(completed, JSONType::of(chainId));
    }
    const auto isCompleted = [&](const JSONObject& state) {
        return std::find(completed.begin(), completed.end(), state["chainId"]) != completed.end();
    };

    const JSONArray states = arrayAt(record, "chainStates");
    const auto savedStates = saved.get<JSONArray>("chainStates");
    removeIf(states, [&](const JSONObject& state) {
        return isOverride ? !findIn(savedStates, "chainId", state["chainId"]) : isCompleted(state);
    });
    for (const JSONObject& from : saved.get<std::vector<JSONObject>>("chainStates")) {
        if (isCompleted(from)) {
            continue;
        }
        JSONObject state = findOrAdd(states, "chainId", JSONType::of(requireInt(from, "chainId")));
        const int count = requireInt(from, "completedTasks");
        state.set("completedTasks",
                  isOverride ? count : std::max(count, state.getInt("completedTasks")));
        state.set("unlockedTasks", requireInt(from, "unlockedTasks"));
        state.set("complexity", requireInt(from, "complexity"));
    }
}

void resetBoardTasks(Action& action) {
    findOrAdd(arrayAt(action.player, BOARD_TASKS), "tasksId",
              JSONType::of(requireText(action.data, "tasksId")))
        .set("completedChains", JSONArray())
        .set("chainStates", JSONArray());
}

} // namespace

ActionRows worldRows() {
    return {
        {"world.tasks.approve-task", approveTask},
        {"world.tasks.buy-new-decor", buyNewDecor},
        {"world.tasks.add-decor-purchase-steps", addDecorPurchaseSteps},
        {"world.tasks.complete-decor-purchase-progress", completeDecorPurchaseProgress},
        {"world.tasks.claim-milestone-reward", claimMilestoneReward},
        {"merge.board-tasks.save", saveBoardTasks},
        {"merge.board-tasks.reset", resetBoardTasks},
        {"merge.board-tasks-skip.update",
         replace("mergeData.boardTasksSkipStatus", "boardTasksSkipStatus")},
        {"merge.dailytask.save", replace("mergeData.dailyTasksStatus", "dailyTasksStatus")},
        {"merge.dailytimertask.save",
         replace("mergeData.dailyTimerTaskStatus", "dailyTimerTaskStatus")},
        {"merge.daily-video-task.save",
         replace("mergeData.dailyVideoTaskStatus", "dailyVideoTaskStatus")},
        {"events.intro.shown-episodes-intro",
         replace("mergeData.shownEpisodesIntro", "shownEpisodesIntro")},
    };
}

} // namespace server
