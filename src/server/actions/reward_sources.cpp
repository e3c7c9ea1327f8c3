#include "server/actions/reward_sources.h"

#include "server/actions/benefits.h"
#include "server/remote_config_overrides.h"
#include "server/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace server {
namespace {

/// The rewards that their sources pay once, as "EpisodeMilestoneBonus:episode-1.t8:crystals".
constexpr std::string_view PAID_ONCE = "paidRewards";
/// What the server counts of the rewards that the game's balances back.
constexpr std::string_view LEDGER = "rewardLedger";

/// Set by the server when it accepts an invitation, and spent by the game with its reward.
constexpr std::string_view INVITATION_BONUS = "referred.bonus";
/// Counted by the server: the friends who joined by the player's link.
constexpr std::string_view INVITED_COUNT = "invited.count";
/// Counted by the game after each reward for invited friends. The server keeps its own count.
constexpr std::string_view INVITATIONS_REWARDED = "invite.rewards";
/// The game's count of the crystals spent while a payback runs.
constexpr std::string_view PAYBACK_SPENT = "crystalsSpent";
/// How far back the count of an older record's limited grants starts.
constexpr std::int64_t RECORDS_COUNTED_BACK_MS = 30LL * 24 * 60 * 60 * 1000;
/// One for each Gems Bank bought.
constexpr std::string_view GEMS_BANK_UNIT = "piggyBank";

/// The balances that a payment brings and that the game turns into crystals, by the source of the
/// grant that it makes of them.
struct TurnedBalance {
    std::string_view source;
    std::string_view balance;
};
constexpr TurnedBalance TURNED_BALANCES[] = {
    {"FirstPurchaseBonus", "firstPurchaseBonusCrystals"},
    {"WeekendSaleEvent", "saleBonusInAppCrystals"},
};

std::string sourceName(const Action& action) {
    return requireText(action.data, "source");
}

void requireCrystals(std::string_view balance) {
    if (balance != CRYSTALS) {
        throw Refusal("this reward is paid in crystals");
    }
}

JSONObject ledgerOf(const Action& action) {
    return objectAt(action.player, LEDGER);
}

struct RemoteLine {
    std::string_view entry;
    std::string_view key;
    /// The game's own value where the configuration sets none.
    int fallback;
};

RemoteLine lineOf(RemoteAmount amount) {
    switch (amount) {
    case RemoteAmount::AcceptedInvitation:
        return {"invites", "acceptedReward", 25};
    case RemoteAmount::InvitedFriend:
        return {"invites", "invitedReward", 40};
    case RemoteAmount::InvitedFriends:
        return {"invites", "maxFriends", 5};
    case RemoteAmount::CrystalsForVideo:
        return {"unlimitedCrystals", "crystalsPerWatch", 5};
    case RemoteAmount::PaybackThousandths:
        return {"payBackEvent", "partOfPayback", 100};
    }
    throw std::logic_error("no such remote amount");
}

} // namespace

std::string_view currencyOf(std::string_view balance) {
    return balance == COINS ? "coins" : "crystals";
}

void payOnce(Action& action, std::string_view balance, std::string_view id) {
    JSONArray paid = arrayAt(action.player, PAID_ONCE);
    const JSONType key(fmt::format("{}:{}:{}", sourceName(action), id, currencyOf(balance)));
    if (std::ranges::count(paid, key) > 0) {
        throw Refusal("the reward is paid already");
    }
    paid.addValue(key);
}

int remoteAmount(const Settings& settings, RemoteAmount amount) {
    const RemoteLine line = lineOf(amount);
    const JSONObject config = RemoteConfigOverrides::applied(settings.remoteConfig);
    const auto entry =
        findIn(config.get<JSONArray>("entries"), "key", JSONType(std::string(line.entry)));
    const auto found =
        entry ? findIn(entry->get<JSONArray>("configLines"), "key", JSONType(std::string(line.key)))
              : std::nullopt;
    // As the game reads it: a line of 0 is no line.
    const int value = found ? found->getInt("intValue") : 0;
    return value != 0 ? value : line.fallback;
}

void checkListedAmount(Action& action, std::string_view balance, int amount) {
    const auto listed = Settings::eventRewards()
                            .get<JSONObject>("amounts")
                            .get<JSONObject>(sourceName(action))
                            .readArrayInt(currencyOf(balance));
    if (std::ranges::count(listed, amount) == 0) {
        throw Refusal("not a reward of its source");
    }
}

void checkListedAndLimited(Action& action, std::string_view balance, int amount) {
    checkListedAmount(action, balance, amount);
    const std::string source = sourceName(action);
    const JSONObject limit =
        Settings::eventRewards().get<JSONObject>("limits").get<JSONObject>(source);
    const std::int64_t every = limit.getLong("everyMs");
    if (every <= 0 || action.receivedAt <= 0) {
        return;
    }
    JSONObject counted = objectAt(objectAt(ledgerOf(action), "grantsCounted"), source);
    if (!counted.hasKey("since")) {
        // The grants before the server counted them are unknown: the count starts with the record,
        // or some while back for an older one, which covers a queue kept away for that long.
        const std::int64_t created = action.player.getLong("created");
        counted.set("since", std::max(created, action.receivedAt - RECORDS_COUNTED_BACK_MS));
    }
    const std::int64_t periods =
        std::max<std::int64_t>(action.receivedAt - counted.getLong("since"), 0) / every + 1;
    if (counted.getLong("grants") >= periods * limit.getLong("grants")) {
        throw Refusal("more often than its source pays");
    }
    counted.set("grants", counted.getLong("grants") + 1);
}

void checkVideoCrystals(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    if (amount != remoteAmount(action.settings, RemoteAmount::CrystalsForVideo)) {
        throw Refusal("not the video's reward");
    }
}

void payAcceptedInvitation(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    if (amount != remoteAmount(action.settings, RemoteAmount::AcceptedInvitation) ||
        balanceOf(action.player, std::string(INVITATION_BONUS)) <= 0) {
        throw Refusal("no accepted invitation pays that");
    }
    payOnce(action, balance, "");
}

void payInvitedFriends(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    const int each = remoteAmount(action.settings, RemoteAmount::InvitedFriend);
    const std::int64_t counted =
        std::min<std::int64_t>(balanceOf(action.player, std::string(INVITED_COUNT)),
                               remoteAmount(action.settings, RemoteAmount::InvitedFriends));
    // A record from before the server kept its count holds the game's.
    JSONObject ledger = ledgerOf(action);
    const std::int64_t paid = std::max(ledger.getLong("invitedFriendsPaid"),
                                       balanceOf(action.player, std::string(INVITATIONS_REWARDED)));
    if (each <= 0 || amount <= 0 || amount % each != 0 || paid + amount / each > counted) {
        throw Refusal("no invited friends are due that reward");
    }
    ledger.set("invitedFriendsPaid", paid + amount / each);
}

void payGemsBank(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    const std::string unit(GEMS_BANK_UNIT);
    if (amount > Settings::eventRewards().getInt("gemsBankMostCrystals") ||
        balanceOf(action.player, unit) <= 0) {
        throw Refusal("no bought Gems Bank pays that");
    }
    // The game spends the unit after the grant: that spend is taken as done.
    changeBalance(action.player, unit, -1);
    JSONObject ahead = objectAt(ledgerOf(action), "takenAhead");
    ahead.set(unit, ahead.getLong(unit) + 1);
}

void payTurnedBalance(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    JSONObject turned = objectAt(ledgerOf(action), "turned");
    const std::string source = sourceName(action);
    if (amount > turned.getLong(source)) {
        throw Refusal("no spent bonus pays that");
    }
    turned.set(source, turned.getLong(source) - amount);
}

void payPayback(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    JSONObject ledger = ledgerOf(action);
    std::int64_t spent = ledger.getLong("crystalsSpent");
    if (!ledger.getBool("paybackCounted")) {
        spent = std::max(spent, balanceOf(action.player, std::string(PAYBACK_SPENT)));
    }
    // In single precision, as the game reckons it.
    const float part =
        static_cast<float>(remoteAmount(action.settings, RemoteAmount::PaybackThousandths)) *
        0.001f;
    const auto due = static_cast<std::int64_t>(std::nearbyint(part * static_cast<float>(spent)));
    if (amount > due) {
        throw Refusal("more than the payback of the crystals spent");
    }
    ledger.set("crystalsSpent", 0);
    ledger.set("paybackCounted", true);
}

void countSpentCrystals(JSONObject player, std::int64_t amount) {
    JSONObject ledger = objectAt(player, LEDGER);
    ledger.set("crystalsSpent",
               ledger.getLong("crystalsSpent") + std::max<std::int64_t>(amount, 0));
}

bool spendTakenAhead(JSONObject player, const std::string& currency, std::int64_t amount) {
    JSONObject ahead = objectAt(objectAt(player, LEDGER), "takenAhead");
    if (amount <= 0 || ahead.getLong(currency) < amount) {
        return false;
    }
    ahead.set(currency, ahead.getLong(currency) - amount);
    return true;
}

void noteTurnedBalance(JSONObject player, const std::string& currency, std::int64_t amount) {
    const auto* row = std::ranges::find(TURNED_BALANCES, currency, &TurnedBalance::balance);
    if (row == std::end(TURNED_BALANCES) || amount <= 0) {
        return;
    }
    JSONObject turned = objectAt(objectAt(player, LEDGER), "turned");
    const std::string source(row->source);
    turned.set(source, turned.getLong(source) + amount);
}

} // namespace server
