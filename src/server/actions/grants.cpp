#include "server/actions/grants.h"

#include "platform/base/strings.h"
#include "server/actions/benefits.h"
#include "server/actions/energy_bound.h"
#include "server/actions/reward_sources.h"
#include "server/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace server {
namespace {

/// The record's count of what grants without a source have brought, by balance.
constexpr std::string_view UNNAMED_GRANTS = "unnamedGrants";
constexpr std::size_t MAX_SHOWN_SOURCE = 40;

/// One of the main board's tasks, as the game names it: "task.main.7.3" is the fourth of chain 7.
/// No board but the main one pays coins for its tasks.
struct BoardTask {
    int chainId = 0;
    int index = 0;
};

std::optional<BoardTask> parseBoardTask(std::string_view name) {
    constexpr std::string_view PREFIX = "task.main.";
    if (!name.starts_with(PREFIX)) {
        return std::nullopt;
    }
    name.remove_prefix(PREFIX.size());
    BoardTask task;
    const char* end = name.data() + name.size();
    const auto chain = std::from_chars(name.data(), end, task.chainId);
    if (chain.ec != std::errc() || chain.ptr == end || *chain.ptr != '.') {
        return std::nullopt;
    }
    const auto index = std::from_chars(chain.ptr + 1, end, task.index);
    if (index.ec != std::errc() || index.ptr != end) {
        return std::nullopt;
    }
    return task;
}

/// Checks a board task's reward against the server's table, and notes it paid: a task pays
/// once. An unlimited chain starts again after its last task, so for it the server keeps the last
/// task paid, and takes the one after it (the first after the last). Throws before it changes
/// anything.
void payListedTask(Action& action, const BoardTask& task, int coins) {
    const auto chain =
        findIn(Settings::boardTasks().get<JSONArray>("chains"), "id", JSONType::of(task.chainId));
    const auto tasks =
        chain ? chain->get<std::vector<JSONObject>>("tasks") : std::vector<JSONObject>();
    const int count = static_cast<int>(tasks.size());
    if (task.index < 0 || task.index >= count) {
        throw Refusal("no such board task");
    }
    if (tasks[task.index].getInt("coins") != coins) {
        throw Refusal("not the board task's reward");
    }
    JSONArray paid = arrayAt(action.player, "mergeData.paidBoardTasks");
    const auto keyOf = [&](int index) { return fmt::format("{}.{}", task.chainId, index); };
    const std::vector<std::string> keys = JSONArray::readString(paid);
    if (!chain->getBool("unlimited")) {
        if (std::ranges::count(keys, keyOf(task.index)) > 0) {
            throw Refusal("the board task's reward is paid already");
        }
        paid.addValue(JSONType(keyOf(task.index)));
        return;
    }
    const std::string round = fmt::format("{}.", task.chainId);
    const auto last =
        std::ranges::find_if(keys, [&](const std::string& key) { return key.starts_with(round); });
    if (last != keys.end() && *last != keyOf((task.index + count - 1) % count)) {
        throw Refusal("not the unlimited chain's next task");
    }
    std::erase_if(paid.root(), [&](const JSONType& each) {
        const std::string* text = each.text();
        return text && text->starts_with(round);
    });
    paid.addValue(JSONType(keyOf(task.index)));
}

void payBoardTask(Action& action, std::string_view name, int coins) {
    const std::optional<BoardTask> task = parseBoardTask(name);
    if (!task) {
        throw Refusal("no such board task");
    }
    payListedTask(action, *task, coins);
}

/// An item tapped on a board pays what content/server/board_items.json says it pays.
void checkPickedItem(Action& action, std::string_view balance, int amount) {
    const std::string item = requireText(action.data, "sourceId");
    const auto pays = Settings::boardItems().get<JSONObject>("pays").getObject(item);
    if (!pays || pays->get<std::optional<int>>(currencyOf(balance)) != amount) {
        throw Refusal("not what the item pays");
    }
}

/// An item sold on a board brings its price, in coins or, on the time-limited episode's board, in
/// tickets.
void checkSoldItem(Action& action, std::string_view balance, int amount) {
    const std::string item = requireText(action.data, "sourceId");
    const auto price =
        Settings::boardItems().get<JSONObject>("sellPrices").get<std::optional<int>>(item);
    if ((balance != COINS && balance != TICKETS) || price != amount) {
        throw Refusal("not the item's price");
    }
}

/// The map tasks of an episode, as content/story/ lists them.
JSONArray mapTasksOf(std::string_view episode) {
    const auto tasks = Settings::mapTasks().get<std::optional<JSONArray>>(episode);
    if (!tasks) {
        throw Refusal("no such episode");
    }
    return *tasks;
}

void checkBenefit(const JSONObject& benefit, std::string_view balance, int amount) {
    if (benefit.getInt(currencyOf(balance)) != amount || amount == 0) {
        throw Refusal("not the reward of its source");
    }
}

/// A map task's milestone, as "episode-1.t8": the task whose "ti" is 8.
void payMilestone(Action& action, std::string_view balance, int amount) {
    const std::string id = requireText(action.data, "sourceId");
    const std::size_t dot = id.rfind(".t");
    const auto number =
        dot == std::string::npos ? std::nullopt : Strings::parseLong(id.substr(dot + 2));
    const auto task =
        number ? findIn(mapTasksOf(id.substr(0, dot)), "ti", JSONType::of(*number)) : std::nullopt;
    if (!task) {
        throw Refusal("no such map task");
    }
    checkBenefit(task->get<JSONObject>("mb"), balance, amount);
    payOnce(action, balance, id);
}

/// What an episode gives when its first task reveals it, by the episode's id.
void payRevealBonus(Action& action, std::string_view balance, int amount) {
    const std::string episode = requireText(action.data, "sourceId");
    mapTasksOf(episode);
    const auto file = Settings::episodeRevealBonuses().get<std::optional<JSONObject>>(episode);
    checkBenefit(file.value_or(JSONObject()), balance, amount);
    payOnce(action, balance, episode);
}

int unnamedAllowance(std::string_view balance) {
    if (balance == COINS) {
        return UNNAMED_COINS;
    }
    if (balance == CRYSTALS) {
        return UNNAMED_CRYSTALS;
    }
    // The game has named every grant of energy since it first sent one.
    return balance == TICKETS ? UNNAMED_TICKETS : 0;
}

/// A time-limited episode's reward for the tickets left at its end, once an episode: each of them
/// runs once. An older game named no episode, and its grant counts as one that names no source.
/// Its tickets are bought, for crystals or a video, as often as the player likes.
void payEpisodeReward(Action& action, std::string_view balance, int amount) {
    checkListedAmount(action, balance, amount);
    if (balance == TICKETS) {
        return;
    }
    const auto episode = action.data.get<std::optional<std::string>>("sourceId");
    if (!episode) {
        takeUnnamed(action, balance, amount);
        return;
    }
    if (std::ranges::count(Settings::eventRewards().readArrayString("episodeEvents"), *episode) ==
        0) {
        throw Refusal("no such episode");
    }
    payOnce(action, balance, *episode);
}

using Check = void (*)(Action& action, std::string_view balance, int amount);

struct Source {
    std::string_view kind;
    Check check;
};

constexpr Source SOURCES[] = {
    {"MergePickFromBoard", checkPickedItem},
    {"MergeSell", checkSoldItem},
    {"EpisodeMilestoneBonus", payMilestone},
    {"EpisodeRevealBonus", payRevealBonus},
    {"AcceptInvite", payAcceptedInvitation},
    {"BattlePass", checkSeasonReward},
    {"ChristmasEvent", checkListedAndLimited},
    {"CrystalsForVideo", checkVideoCrystals},
    {"CrystalsPayBackEvent", payPayback},
    {"EnergyLottery", checkListedAmount},
    {"EnergyPopUp", checkEnergyPopUp},
    {"FirstPurchaseBonus", payTurnedBalance},
    {"FreeVideoPrize", checkListedAndLimited},
    {"FriendInvite", payInvitedFriends},
    {"GiftRush", checkListedAndLimited},
    {"HalloweenEvent", checkListedAmount},
    {"IndependenceDayBonus", checkListedAndLimited},
    {"PiggyBank", payGemsBank},
    {"TrainShipments", payTrainOrder},
    {"Vip", checkVipFill},
    {"WeekendSaleEvent", payTurnedBalance},
    {"ZovorozevEvent", payEpisodeReward},
};

/// Adds a checked grant to where its balance is kept.
void credit(JSONObject player, std::string_view balance, int amount) {
    if (balance == ENERGY) {
        countEnergyGrant(player, amount);
    } else if (balance == TICKETS) {
        changeBalance(player, std::string(TICKETS), amount);
    } else {
        addAt(player, balance, amount);
    }
}

void grant(Action& action, std::string_view balance, std::string_view key) {
    const int amount = requireAmount(action.data, key);
    const auto source = action.data.get<std::optional<std::string>>("source");
    const auto legacyTask = action.data.get<std::optional<std::string>>("boardTask");
    if (source == "BoardTask" && balance == TICKETS) {
        // The time-limited episode's board tasks, whose chains start again after their last.
        checkListedAmount(action, balance, amount);
    } else if (source == "BoardTask" || (!source && legacyTask)) {
        if (balance != COINS) {
            throw Refusal("a board task pays in coins");
        }
        payBoardTask(action, source ? requireText(action.data, "sourceId") : *legacyTask, amount);
    } else if (!source) {
        takeUnnamed(action, balance, amount);
    } else {
        const auto* row = std::ranges::find(SOURCES, *source, &Source::kind);
        if (row == std::end(SOURCES)) {
            throw Refusal("a grant from a source that the server does not know: " +
                          JSONType(source->substr(0, MAX_SHOWN_SOURCE)).ToString());
        }
        row->check(action, balance, amount);
    }
    credit(action.player, balance, amount);
}

} // namespace

void takeUnnamed(Action& action, std::string_view balance, int amount) {
    const int allowance = unnamedAllowance(balance);
    JSONObject taken = objectAt(action.player, UNNAMED_GRANTS);
    const std::string_view key = currencyOf(balance);
    if (taken.getLong(key) + amount > allowance) {
        throw Refusal("a grant that names no source");
    }
    taken.set(key, taken.getLong(key) + amount);
}

void grantCoins(Action& action) {
    grant(action, COINS, "coins");
}

void grantCrystals(Action& action) {
    grant(action, CRYSTALS, "crystals");
}

void grantEnergy(Action& action) {
    if (!action.data.hasKey("source")) {
        throw Refusal("a grant of energy that names no source");
    }
    grant(action, ENERGY, "energy");
}

void grantTickets(Action& action) {
    grant(action, TICKETS, "amount");
}

} // namespace server
