#include "server/actions/reward_sources.h"

#include "platform/base/strings.h"
#include "server/actions/benefits.h"
#include "server/actions/energy_bound.h"
#include "server/actions/grants.h"
#include "server/remote_config_overrides.h"
#include "server/season_calendar.h"
#include "server/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>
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
constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
/// The train orders whose rewards the server remembers, newest last, and how much of an id.
constexpr int TRAIN_ORDERS_KEPT = 32;
constexpr std::size_t MAX_ORDER_ID = 40;
/// The crystals spent since the last refill of the energy, which a refill's price comes from.
constexpr std::string_view CRYSTALS_SINCE_REFILL = "crystalsSinceRefill";
/// How far back the count of an older record's limited grants starts.
constexpr std::int64_t RECORDS_COUNTED_BACK_MS = 30LL * 24 * 60 * 60 * 1000;
/// One for each Gems Bank bought.
constexpr std::string_view GEMS_BANK_UNIT = "piggyBank";

/// The balances that a payment brings and that the game turns into crystals or energy, by the
/// source of the grant that it makes of them; and the Gold pass, which fills the energy up once it
/// is taken. What is spent of each waits under its own key until the grant takes it.
struct TurnedBalance {
    std::string_view source;
    std::string_view balance;
    std::string_view paidIn;
    std::string_view key;
};
constexpr TurnedBalance TURNED_BALANCES[] = {
    {"FirstPurchaseBonus", "firstPurchaseBonusCrystals", CRYSTALS, "FirstPurchaseBonus"},
    {"WeekendSaleEvent", "saleBonusInAppCrystals", CRYSTALS, "WeekendSaleEvent"},
    {"WeekendSaleEvent", "saleBonusInAppEnergy", ENERGY, "WeekendSaleEventEnergy"},
    {"BattlePass", "battlePassGold", CRYSTALS, "BattlePass"},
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
};

/// The game's own value of each, where the configuration sets none, is in
/// content/remote_defaults.json (`Settings::remoteDefaults`).
RemoteLine lineOf(RemoteAmount amount) {
    switch (amount) {
    case RemoteAmount::AcceptedInvitation:
        return {"invites", "acceptedReward"};
    case RemoteAmount::InvitedFriend:
        return {"invites", "invitedReward"};
    case RemoteAmount::InvitedFriends:
        return {"invites", "maxFriends"};
    case RemoteAmount::CrystalsForVideo:
        return {"unlimitedCrystals", "crystalsPerWatch"};
    case RemoteAmount::PaybackThousandths:
        return {"payBackEvent", "partOfPayback"};
    case RemoteAmount::VipExtraEnergy:
        return {"vipAccount", "extraEnergyAmountV2"};
    }
    throw std::logic_error("no such remote amount");
}

/// A line of an entry of a configuration in the form that the game receives, if it has that line:
/// a whole number, or a fraction in thousandths.
std::optional<int> lineIn(const JSONObject& config, std::string_view entryKey,
                          std::string_view key) {
    const auto entry =
        findIn(config.get<JSONArray>("entries"), "key", JSONType(std::string(entryKey)));
    const auto found =
        entry ? findIn(entry->get<JSONArray>("configLines"), "key", JSONType(std::string(key)))
              : std::nullopt;
    return found ? std::optional(found->getInt("intValue")) : std::nullopt;
}

/// A line of the remote configuration's entry, if it has that line.
std::optional<int> remoteLine(const Settings& settings, std::string_view entryKey,
                              std::string_view key) {
    return lineIn(RemoteConfigOverrides::applied(settings.remoteConfig), entryKey, key);
}

/// The lines "key[0]", "key[1]"... of an entry, as the game reads a list.
std::vector<int> remoteList(const Settings& settings, std::string_view entryKey,
                            std::string_view key) {
    std::vector<int> values;
    while (const auto value =
               remoteLine(settings, entryKey, fmt::format("{}[{}]", key, values.size()))) {
        values.push_back(*value);
    }
    return values;
}

void requireEnergy(std::string_view balance) {
    if (balance != ENERGY) {
        throw Refusal("this reward is paid in energy");
    }
}

} // namespace

std::string_view currencyOf(std::string_view balance) {
    if (balance == COINS) {
        return "coins";
    }
    return balance == CRYSTALS ? "crystals" : balance;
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
    // As the game reads it: a line of 0 is no line, and the game's own value stands.
    if (const int value = remoteLine(settings, line.entry, line.key).value_or(0); value != 0) {
        return value;
    }
    const std::optional<int> fallback = lineIn(Settings::remoteDefaults(), line.entry, line.key);
    if (!fallback) {
        throw std::runtime_error(fmt::format("content/remote_defaults.json has no \"{}\" in \"{}\"",
                                             line.key, line.entry));
    }
    return *fallback;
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

/// One grant of the limit's row of the events' tables (`eventRewardTables`): so many grants in each
/// period since the count began.
void countLimited(Action& action, const std::string& row) {
    const JSONObject limit =
        Settings::eventRewards().get<JSONObject>("limits").get<JSONObject>(row);
    const std::int64_t every = limit.getLong("everyMs");
    if (every <= 0 || action.receivedAt <= 0) {
        return;
    }
    JSONObject counted = objectAt(objectAt(ledgerOf(action), "grantsCounted"), row);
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

void checkListedAndLimited(Action& action, std::string_view balance, int amount) {
    checkListedAmount(action, balance, amount);
    countLimited(action, sourceName(action));
}

void checkVideoCrystals(Action& action, std::string_view balance, int amount) {
    requireCrystals(balance);
    if (amount != remoteAmount(action.settings, RemoteAmount::CrystalsForVideo)) {
        throw Refusal("not the video's reward");
    }
}

void checkEnergyPopUp(Action& action, std::string_view balance, int amount) {
    requireEnergy(balance);
    const std::string id = requireText(action.data, "sourceId");
    const JSONObject table = Settings::eventRewards().get<JSONObject>("energy");
    if (id == "energy-refill" && amount == table.getInt("refill")) {
        // A refill for crystals follows a spend of its price; the lesson's is free, once.
        JSONObject ledger = ledgerOf(action);
        if (ledger.getLong(CRYSTALS_SINCE_REFILL) >= table.getInt("cheapestRefill")) {
            ledger.set(CRYSTALS_SINCE_REFILL, 0);
        } else if (!ledger.getBool("freeRefillTaken")) {
            ledger.set("freeRefillTaken", true);
        } else {
            throw Refusal("no refill was paid for");
        }
        return;
    }
    std::vector<int> forVideo = remoteList(action.settings, "energy", "refill.rv.step");
    if (forVideo.empty()) {
        forVideo = table.readArrayInt("forVideo");
    }
    if (id != "energy.rewarded_video" || amount <= 0 || std::ranges::count(forVideo, amount) == 0) {
        throw Refusal("not the energy pop-up's reward");
    }
    countLimited(action, "EnergyPopUpVideo");
}

void checkEnergyFill(Action& action, std::string_view balance, int amount) {
    requireEnergy(balance);
    if (amount > mostRefilledEnergy(action, action.receivedAt)) {
        throw Refusal("more than fills the energy up");
    }
}

void checkVipFill(Action& action, std::string_view balance, int amount) {
    checkEnergyFill(action, balance, amount);
    // The VIP starts once a subscription that the server took runs, and once a subscription.
    std::int64_t validUntil = 0;
    for (const JSONObject& held :
         objectAt(action.player, "coreData").get<std::vector<JSONObject>>("subscriptions")) {
        validUntil = std::max(validUntil, held.getLong("validUntil"));
    }
    if (validUntil <= action.receivedAt) {
        throw Refusal("no subscription runs");
    }
    payOnce(action, balance, std::to_string(validUntil));
}

void checkSeasonReward(Action& action, std::string_view balance, int amount) {
    const std::string id = action.data.get<std::string>("sourceId");
    if (balance == ENERGY && id == "energy_refill") {
        // The Gold pass's, once the game has taken a bought pass.
        checkEnergyFill(action, balance, amount);
        JSONObject turned = objectAt(ledgerOf(action), "turned");
        if (turned.getLong("BattlePass") < 1) {
            throw Refusal("no Gold pass was taken");
        }
        turned.set("BattlePass", turned.getLong("BattlePass") - 1);
        return;
    }
    checkListedAmount(action, balance, amount);
    if (id.empty()) {
        // An older game named no reward.
        takeUnnamed(action, balance, amount);
        return;
    }
    // "<season>:<reward>", the season as the server's calendar names it.
    const std::int64_t now = action.receivedAt > 0 ? action.receivedAt : action.time;
    const std::size_t colon = id.rfind(':');
    const auto start =
        colon == std::string::npos ? std::nullopt : seasonStartMs(id.substr(0, colon), now);
    if (!start || now < *start) {
        throw Refusal("no such season");
    }
    const std::string reward = id.substr(colon + 1);
    if (reward == "grand") {
        // The grand prize comes again with the merges after the last stage, which only the
        // game counts.
        return;
    }
    if (reward == "daily") {
        JSONObject counted = objectAt(ledgerOf(action), "seasonDailies");
        const std::string key = fmt::format("{}:{}", id, currencyOf(balance));
        if (counted.getLong(key) >= (now - *start) / DAY_MS + 1) {
            throw Refusal("more daily prizes than the season has had days");
        }
        counted.set(key, counted.getLong(key) + 1);
        return;
    }
    // A stage's reward on either track, or a milestone's, once a season.
    int stage = -1;
    for (const std::string_view kind : {"stage.", "milestone."}) {
        if (reward.starts_with(kind)) {
            const std::string rest = reward.substr(kind.size());
            const std::string number = kind == "stage." ? rest.substr(0, rest.find('.')) : rest;
            const std::string track = rest.substr(number.size());
            const auto parsed = Strings::parseLong(number);
            // Written as the game writes it, so that no stage has two names.
            if ((kind == "milestone." || track == ".free" || track == ".gold") && parsed &&
                std::to_string(*parsed) == number) {
                stage = static_cast<int>(std::clamp<std::int64_t>(*parsed, -1, INT_MAX));
            }
        }
    }
    if (stage < 0 || stage >= Settings::eventRewards().getInt("seasonStages")) {
        throw Refusal("no such reward of the season");
    }
    payOnce(action, balance, id);
}

void payTrainOrder(Action& action, std::string_view balance, int amount) {
    checkListedAmount(action, balance, amount);
    const std::string order = action.data.get<std::string>("sourceId");
    if (order.empty()) {
        // An older game named no order.
        takeUnnamed(action, balance, amount);
        return;
    }
    // The game makes each order with an id of its own. The newest ones are enough to refuse the
    // same order paid twice, and keep the record small.
    JSONArray paid = arrayAt(ledgerOf(action), "trainOrdersPaid");
    const JSONType key(fmt::format("{}:{}", order.substr(0, MAX_ORDER_ID), currencyOf(balance)));
    if (std::ranges::count(paid, key) > 0) {
        throw Refusal("the order's reward is paid already");
    }
    paid.addValue(key);
    if (std::ssize(paid.root()) > TRAIN_ORDERS_KEPT) {
        paid.root().erase(paid.root().begin());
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
    const std::string source = sourceName(action);
    const auto* row = std::ranges::find_if(TURNED_BALANCES, [&](const TurnedBalance& turned) {
        return turned.source == source && turned.paidIn == balance;
    });
    if (row == std::end(TURNED_BALANCES)) {
        requireCrystals(balance);
        throw Refusal("no spent bonus pays that");
    }
    JSONObject turned = objectAt(ledgerOf(action), "turned");
    const std::string key(row->key);
    if (amount > turned.getLong(key)) {
        throw Refusal("no spent bonus pays that");
    }
    turned.set(key, turned.getLong(key) - amount);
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
    for (const std::string_view counted :
         {std::string_view("crystalsSpent"), CRYSTALS_SINCE_REFILL}) {
        ledger.set(counted, ledger.getLong(counted) + std::max<std::int64_t>(amount, 0));
    }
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
    const std::string key(row->key);
    turned.set(key, turned.getLong(key) + amount);
}

} // namespace server
