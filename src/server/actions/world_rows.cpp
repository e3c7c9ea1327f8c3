#include "server/actions/action_table.h"
#include "server/actions/benefits.h"
#include "server/settings.h"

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

/// How the game's tables say that a decor variant is had, in the numbers that they use.
enum class DecorMode {
    RealMoney,
    RandomForCrystals,
    Video,
    Free,
    Crystals,
    DecorSale,
    Coins,
    SteppedVideo,
};

/// The player may always go back to a variant that was once shown.
void show(JSONObject task, int serverId) {
    markAsBought(task, task.getInt("serverId"));
    task.set("serverId", serverId);
}

/// The task's row in content/story/, which names its variants and their prices.
JSONObject mapTaskOf(const Action& action, int taskId) {
    const auto tasks =
        Settings::mapTasks().get<std::optional<JSONArray>>(requireText(action.data, "worldId"));
    const auto table = tasks ? findIn(*tasks, "ti", JSONType::of(taskId)) : std::nullopt;
    if (!table) {
        throw Refusal("no such map task");
    }
    return *table;
}

/// A variant that is had for something, and not for nothing.
bool isPaidFor(const JSONObject& table, int serverId) {
    const auto price = findIn(table.get<JSONArray>("pdp"), "se", JSONType::of(serverId));
    return price && price->get<DecorMode>("pm") != DecorMode::Free;
}

bool isOwned(const JSONObject& task, int serverId) {
    // The variant that the room shows is the player's.
    return task.getInt("serverId") == serverId ||
           std::ranges::count(task.readArrayInt("boughtDecors"), serverId) > 0;
}

/// A paid group is bought as a whole, for the price of one of its variants.
bool isGroupOwned(const JSONObject& table, const JSONObject& task, int serverId) {
    for (const JSONObject& group : table.get<std::vector<JSONObject>>("pdg")) {
        const std::vector<int> members = group.readArrayInt("gsi");
        if (std::ranges::count(members, serverId) > 0 &&
            std::ranges::any_of(members, [&](int member) { return isOwned(task, member); })) {
            return true;
        }
    }
    return false;
}

int videosCounted(const Action& action, int taskId, int serverId) {
    for (const JSONObject& progress :
         worldOf(action).get<std::vector<JSONObject>>("decorsPurchaseProgress")) {
        if (progress.getInt("taskId") == taskId && progress.getInt("serverId") == serverId) {
            return progress.getInt("completedSteps");
        }
    }
    return 0;
}

/// A lesson that hands out a paid variant for nothing, while it is not yet finished
/// (purchase_rules.json's "lessonDecors").
bool isLessonsGift(const Action& action, int taskId, int serverId) {
    const auto worldId = action.data.get<std::string>("worldId");
    const auto finished =
        objectAt(action.player, "mergeData.tutorialStatuses").readArrayString("finishedTutorials");
    return std::ranges::any_of(
        action.settings.purchaseRules.get<std::vector<JSONObject>>("lessonDecors"),
        [&](const JSONObject& gift) {
            return gift.getString("worldId", "") == worldId && gift.getInt("taskId") == taskId &&
                   gift.getInt("serverId") == serverId &&
                   std::ranges::count(finished, gift.getString("tutorialId", "")) == 0;
        });
}

void takePrice(Action& action, std::string_view balance, int amount) {
    spendAt(action.player, balance, amount);
    if (action.takenPrices) {
        action.takenPrices->push_back({balance, amount});
    }
}

/// The price is that of the server's tables, which it takes itself, as it does for an inner
/// product. A video or a payment is nothing that the action could show, so a variant that is had
/// so is marked as it comes: a payment grants its decors by itself.
void buyNewDecor(Action& action) {
    const int taskId = requireInt(action.data, "taskId");
    const int serverId = requireInt(action.data, "serverId");
    const JSONObject table = mapTaskOf(action, taskId);
    const auto variant = [&](std::string_view list) {
        return findIn(table.get<JSONArray>(list), "se", JSONType::of(serverId));
    };
    const std::optional<JSONObject> price = variant("pdp");
    if (!price && !variant("si")) {
        throw Refusal("no such decor");
    }
    JSONObject task = taskOf(action);
    if (isOwned(task, serverId) || isGroupOwned(table, task, serverId) ||
        isLessonsGift(action, taskId, serverId)) {
        markAsBought(task, serverId);
        return;
    }
    const auto mode = price ? price->get<DecorMode>("pm") : DecorMode::Free;
    const int amount = price ? std::max(price->getInt("pr"), 0) : 0;
    switch (mode) {
    case DecorMode::Crystals:
        takePrice(action, CRYSTALS, amount);
        break;
    case DecorMode::Coins:
        takePrice(action, COINS, amount);
        break;
    case DecorMode::SteppedVideo:
        if (videosCounted(action, taskId, serverId) < amount) {
            throw Refusal("the decor's videos are not all watched");
        }
        break;
    default:
        break;
    }
    markAsBought(task, serverId);
}

/// A task is done without a variant, or shows one of its own: a paid one once it is had. A world
/// that the server's tables do not hold is none that the game could show, and is taken as it comes.
void approveTask(Action& action) {
    constexpr int DONE = 10;
    const int taskId = requireInt(action.data, "taskId");
    const int serverId = requireInt(action.data, "serverId");
    JSONObject task = taskOf(action);
    if (!Settings::mapTasks().hasKey(requireText(action.data, "worldId"))) {
        show(task, serverId);
        return;
    }
    const JSONObject table = mapTaskOf(action, taskId);
    const bool isVariant = findIn(table.get<JSONArray>("si"), "se", JSONType::of(serverId)) ||
                           findIn(table.get<JSONArray>("pdp"), "se", JSONType::of(serverId));
    if (serverId != DONE && !isVariant) {
        throw Refusal("no such variant of the task");
    }
    if (isPaidFor(table, serverId) && !isOwned(task, serverId) &&
        !isGroupOwned(table, task, serverId) && !isLessonsGift(action, taskId, serverId)) {
        throw Refusal("a paid variant that is not had");
    }
    show(task, serverId);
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
