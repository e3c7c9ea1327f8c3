#include "server/event_tables.h"

#include "platform/base/files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

namespace server {
namespace {

/// The seasonal events come once a year, so never twice in half a year.
constexpr std::int64_t HALF_A_YEAR_MS = 182LL * 24 * 60 * 60 * 1000;
constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
constexpr std::int64_t MINUTE_MS = 60 * 1000;
constexpr std::string_view BALANCES[] = {"coins", "crystals", "energy", "tickets"};

/// What the rewards of one source may bring of each balance.
using Amounts = std::map<std::string, std::set<int>, std::less<>>;

void add(Amounts& amounts, const JSONObject& reward) {
    for (const std::string_view balance : BALANCES) {
        if (const int amount = reward.getInt(balance); amount > 0) {
            amounts[std::string(balance)].insert(amount);
        }
    }
}

void addAt(Amounts& amounts, const JSONObject& row, std::string_view key) {
    add(amounts, row.getObject(key).value_or(JSONObject()));
}

/// The grants that a reward makes, one for each of its balances.
int grantsOf(const JSONObject& reward) {
    return static_cast<int>(std::ranges::count_if(
        BALANCES, [&](std::string_view balance) { return reward.getInt(balance) > 0; }));
}

JSONObject rowOf(const Amounts& amounts) {
    JSONObject row;
    for (const std::string_view balance : BALANCES) {
        JSONArray listed;
        if (const auto found = amounts.find(balance); found != amounts.end()) {
            for (const int amount : found->second) {
                listed.Add(amount);
            }
        }
        row.set(balance, listed);
    }
    return row;
}

/// Each season's stages on both tracks and their milestones, the grand prizes and the daily
/// prize, of every season of the calendar.
Amounts seasonPassAmounts(std::size_t& mostStages) {
    const JSONObject& table = eventTable("season_pass");
    const auto shared = table.get<std::vector<JSONObject>>("stages");
    Amounts amounts;
    for (const JSONObject& season : table.get<std::vector<JSONObject>>("seasons")) {
        std::vector<JSONObject> stages = shared;
        if (season.getInt("number") >= table.getInt("milestonesFrom")) {
            for (const JSONObject& row : table.get<std::vector<JSONObject>>("milestoneStages")) {
                stages.at(static_cast<std::size_t>(row.getInt("stage"))) = row;
            }
        }
        for (const JSONObject& stage : stages) {
            addAt(amounts, stage, "free");
            addAt(amounts, stage, "gold");
            for (const JSONObject& variant : stage.getArray("milestone")
                                                 ? stage.get<std::vector<JSONObject>>("milestone")
                                                 : std::vector<JSONObject>()) {
                addAt(amounts, variant, "reward");
            }
        }
        mostStages = std::max(mostStages, stages.size());
    }
    for (const JSONObject& prize : table.get<std::vector<JSONObject>>("grandPrizes")) {
        add(amounts, prize);
    }
    addAt(amounts, table, "dailyPrize");
    return amounts;
}

/// The most crystals that one bought Gems Bank pays: a full bank of its largest stage, or its
/// special offer, which the game works out in single precision.
int mostCrystalsOfAGemsBank() {
    const JSONObject& table = eventTable("gems_bank");
    const float multiplier = table.getFloat("specialOfferMultiplier");
    int most = 0;
    for (const JSONObject& stage : table.get<std::vector<JSONObject>>("stages")) {
        const int full = stage.getInt("maxCrystals");
        const float special = static_cast<float>(full) * multiplier;
        most = std::max({most, full, static_cast<int>(std::lrint(special))});
    }
    return most;
}

/// The tickets that the board tasks of the time-limited episode and of the travel edition pay.
Amounts episodeTaskTickets() {
    Amounts amounts;
    for (const std::string file : {"content/board_tasks/zodidavid_iveda.json",
                                   "content/board_tasks/travel_hollywood.json"}) {
        const auto tasks =
            JSONType::parse(Files::read(Files::besideProgram(file)).value_or("")).toObject();
        if (!tasks) {
            throw std::runtime_error(file + " is missing or is not a JSON object");
        }
        for (const JSONObject& chain : tasks->get<std::vector<JSONObject>>("chains")) {
            for (const JSONObject& task : chain.get<std::vector<JSONObject>>("tasks")) {
                add(amounts, task);
            }
        }
    }
    return amounts;
}

} // namespace

const JSONObject& eventTable(std::string_view name) {
    static std::map<std::string, JSONObject, std::less<>> read;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    if (const auto found = read.find(name); found != read.end()) {
        return found->second;
    }
    const std::string file = "content/events/" + std::string(name) + ".json";
    const auto object =
        JSONType::parse(Files::read(Files::besideProgram(file)).value_or("")).toObject();
    if (!object) {
        throw std::runtime_error(file + " is missing or is not a JSON object");
    }
    return read.emplace(std::string(name), *object).first->second;
}

MonthDay monthDayOf(const std::string& date) {
    int year = 0;
    MonthDay monthDay;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &year, &monthDay.month, &monthDay.day) != 3) {
        throw std::runtime_error("not a date: " + date);
    }
    return monthDay;
}

JSONObject eventRewardTables() {
    JSONObject rewards;
    JSONObject amounts;
    JSONObject limits;

    std::size_t mostStages = 0;
    amounts.set("BattlePass", rowOf(seasonPassAmounts(mostStages)));
    rewards.set("seasonStages", static_cast<int>(mostStages));

    // The initial gift and the stages' rewards, once an event; the shop's offers are decors.
    const JSONObject& christmas = eventTable("christmas");
    Amounts gifts;
    const JSONObject initial = christmas.get<JSONObject>("initialGift");
    add(gifts, initial);
    int grants = grantsOf(initial);
    for (const JSONObject& stage : christmas.get<std::vector<JSONObject>>("stages")) {
        const JSONObject reward = stage.get<JSONObject>("reward");
        add(gifts, reward);
        grants += grantsOf(reward);
    }
    for (const JSONObject& offer : christmas.get<std::vector<JSONObject>>("shop")) {
        add(gifts, offer);
    }
    amounts.set("ChristmasEvent", rowOf(gifts));
    limits.set("ChristmasEvent", JSONObject{{"grants", grants}, {"everyMs", HALF_A_YEAR_MS}});

    const JSONObject& halloween = eventTable("halloween");
    Amounts bag;
    addAt(bag, halloween, "initialGift");
    addAt(bag, halloween, "candyBag");
    for (const JSONObject& stage : halloween.get<std::vector<JSONObject>>("stages")) {
        addAt(bag, stage, "reward");
    }
    amounts.set("HalloweenEvent", rowOf(bag));

    // An order's coins, once an order.
    Amounts order;
    addAt(order, eventTable("train"), "orderPrize");
    amounts.set("TrainShipments", rowOf(order));

    // The free gift, once a year.
    const JSONObject gift = eventTable("independence_day").get<JSONObject>("freeGift");
    Amounts independence;
    add(independence, gift);
    amounts.set("IndependenceDayBonus", rowOf(independence));
    limits.set("IndependenceDayBonus",
               JSONObject{{"grants", grantsOf(gift)}, {"everyMs", HALF_A_YEAR_MS}});

    // The time-limited episode's reward for its tickets, and the packs of tickets that it sells.
    const JSONObject& premiere = eventTable("premiere");
    Amounts episode;
    addAt(episode, premiere, "ticketsReward");
    for (const JSONObject& pack : premiere.get<std::vector<JSONObject>>("ticketPacks")) {
        episode["tickets"].insert(pack.getInt("tickets"));
    }
    amounts.set("ZovorozevEvent", rowOf(episode));

    // Gift Rush's free and video steps; a real-money step is paid by its payment.
    const JSONObject& rush = eventTable("gift_rush");
    Amounts ladder;
    for (const std::string& step : rush.readArrayString("steps")) {
        if (step == "Free") {
            addAt(ladder, rush, "freeGift");
        } else if (step == "RewardedVideo") {
            addAt(ladder, rush, "videoGift");
        }
    }
    amounts.set("GiftRush", rowOf(ladder));

    // A video's prize: an amount between two bounds, rounded down to a step.
    Amounts video;
    for (const JSONObject& kind :
         eventTable("free_video_prize").get<std::vector<JSONObject>>("rewards")) {
        const int step = kind.getInt("step");
        for (int amount = kind.getInt("least"); amount <= kind.getInt("most"); ++amount) {
            video[kind.get<std::string>("kind")].insert(step > 1 ? step * (amount / step) : amount);
        }
    }
    amounts.set("FreeVideoPrize", rowOf(video));

    // The ladder's free steps, and the next ladder that long after the last claim at the soonest.
    int rushGrants = 0;
    for (const std::string& step : rush.readArrayString("steps")) {
        if (step == "Free") {
            rushGrants += grantsOf(rush.get<JSONObject>("freeGift"));
        } else if (step == "RewardedVideo") {
            rushGrants += grantsOf(rush.get<JSONObject>("videoGift"));
        }
    }
    limits.set("GiftRush",
               JSONObject{{"grants", rushGrants}, {"everyMs", rush.getLong("betweenEventsMs")}});
    // A prize a video offer, and the next offer comes that long after the last one's end.
    limits.set("FreeVideoPrize",
               JSONObject{{"grants", 1},
                          {"everyMs", eventTable("free_video_prize").getLong("betweenOffersMs")}});

    // A device day's set of tickets and the sets bought after it; two device days may fall in one
    // day of the server's.
    const JSONObject& lottery = eventTable("energy_lottery");
    Amounts scratched;
    scratched["energy"].insert(lottery.getInt("topPrize"));
    for (const JSONObject& draw : lottery.get<std::vector<JSONObject>>("draws")) {
        for (const int prize : draw.readArrayInt("prizes")) {
            scratched["energy"].insert(prize);
        }
    }
    amounts.set("EnergyLottery", rowOf(scratched));
    limits.set("EnergyLottery", JSONObject{{"grants", 2 * lottery.getInt("ticketsInASet") *
                                                          (1 + lottery.getInt("refreshesADay"))},
                                           {"everyMs", DAY_MS}});

    // The main board's tasks pay coins by the server's own table; the episode's pay tickets.
    amounts.set("BoardTask", rowOf(episodeTaskTickets()));
    rewards.set("episodeEvents", premiere.get<JSONArray>("episodeEvents"));
    rewards.set("gemsBankMostCrystals", mostCrystalsOfAGemsBank());

    // The refill timer, which bounds a saved balance of energy, and the energy pop-up's rewards:
    // a refill fills the maximum before extras, and its videos come in series with a wait after
    // each.
    const JSONObject& energy = eventTable("energy");
    const JSONObject series = energy.get<JSONObject>("videoSeries");
    JSONArray forVideo;
    forVideo.Add(energy.getInt("forVideo"));
    limits.set("EnergyPopUpVideo",
               JSONObject{{"grants", series.getInt("most")},
                          {"everyMs", std::int64_t{series.getInt("waitMinutes")} * MINUTE_MS}});
    rewards.set("energy", JSONObject{{"most", energy.getInt("mostBeforeExtras")},
                                     {"refillEveryMs", energy.getLong("refillEveryMs")},
                                     {"goldPassExtra",
                                      eventTable("season_pass").getInt("goldPassExtraEnergy")},
                                     {"refill", energy.getInt("mostBeforeExtras")},
                                     {"cheapestRefill", energy.readArrayInt("refillPrices").at(0)},
                                     {"forVideo", forVideo}});

    rewards.set("amounts", amounts);
    return rewards.set("limits", limits);
}

} // namespace server
