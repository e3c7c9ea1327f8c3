#include "server/actions/energy_bound.h"

#include "platform/base/log.h"
#include "server/actions/benefits.h"
#include "server/actions/reward_sources.h"
#include "server/settings.h"

#include <algorithm>
#include <climits>

namespace server {
namespace {

/// What the server counts of the energy: the grants since the last save ("granted"), the refill
/// timer's clock ("clockMs": its units before it are spent) and when the last save came
/// ("savedAt").
constexpr std::string_view ENERGY_LEDGER = "rewardLedger.energy";
/// A save that travels with a request may reach the server that long after the game made it.
constexpr std::int64_t TRAVEL_UNITS = 2;

std::int64_t floorDivided(std::int64_t value, std::int64_t by) {
    return value / by - (value % by < 0 ? 1 : 0);
}

JSONObject energyTable() {
    return Settings::eventRewards().get<JSONObject>("energy");
}

/// The extra maximum that ran at any time since `since`.
std::int64_t extraEnergySince(const JSONObject& info, std::int64_t since) {
    std::int64_t extra = 0;
    for (const JSONObject& grant :
         info.get<JSONObject>("extraEnergyInfo").get<std::vector<JSONObject>>("extraEnergyInfos")) {
        const JSONObject energy = grant.get<JSONObject>("extraEnergy");
        if (since <= grant.getLong("startTime") + energy.getLong("duration")) {
            extra += std::max(energy.getLong("amount"), std::int64_t{0});
        }
    }
    // What a purchase left for the game to take over counts from the moment that it does.
    return extra +
           std::max(info.get<JSONObject>("boughtExtraEnergy").getLong("amount"), std::int64_t{0});
}

} // namespace

int mostRefilledEnergy(const Action& action, std::int64_t since) {
    const JSONObject table = energyTable();
    const JSONObject info = objectAt(action.player, ENERGY_INFO);
    const std::int64_t most = table.getLong("most") + table.getLong("goldPassExtra") +
                              remoteAmount(action.settings, RemoteAmount::VipExtraEnergy) +
                              extraEnergySince(info, since);
    return static_cast<int>(std::min<std::int64_t>(most, INT_MAX));
}

void countEnergyGrant(JSONObject player, std::int64_t amount) {
    JSONObject ledger = objectAt(player, ENERGY_LEDGER);
    ledger.set("granted", ledger.getLong("granted") + std::max<std::int64_t>(amount, 0));
}

void boundSavedEnergy(Action& action, JSONObject saved, EnergySave kind) {
    JSONObject ledger = objectAt(action.player, ENERGY_LEDGER);
    const JSONObject stored = objectAt(action.player, ENERGY_INFO);
    // Only a record that an older server kept holds energy that the server never timed.
    const bool untimed = !ledger.hasKey("savedAt") && stored.hasKey("energy");
    const bool taken =
        kind == EnergySave::Cheat || (kind == EnergySave::FromAnOlderGame && untimed);

    const std::int64_t now = action.receivedAt > 0 ? action.receivedAt : action.time;
    const std::int64_t every = std::max<std::int64_t>(energyTable().getLong("refillEveryMs"), 1);
    // The maximum may have been higher since the last save, while an extra ran.
    const std::int64_t most = mostRefilledEnergy(action, std::min(ledger.getLong("savedAt"), now));
    const std::int64_t held = std::max<std::int64_t>(stored.getLong("energy"), 0);
    // What a purchase granted and the game has not taken over yet counts as granted.
    const std::int64_t granted =
        ledger.getLong("granted") + std::max<std::int64_t>(stored.getLong("boughtEnergy"), 0);
    // A record that the server has not timed yet may have refilled to the maximum.
    const std::int64_t clock =
        ledger.hasKey("clockMs") ? ledger.getLong("clockMs") : now - (most + 1) * every;
    // As the game counts them: the first unit comes at the clock, and one more each period.
    const std::int64_t units = std::max<std::int64_t>(floorDivided(now - clock, every) + 1, 0);
    const std::int64_t refilled = std::clamp(most - held, std::int64_t{0}, units);
    const std::int64_t bound = held + refilled + granted;

    std::int64_t energy = saved.getLong("energy");
    if (!taken && energy > bound) {
        Log::warning("[Server] Took a saved energy of {} as {}: the timer and the grants allow no "
                     "more",
                     energy, bound);
        energy = bound;
        saved.set("energy", energy);
    }
    // The clock moves on by the units that the save has taken, and may so lie ahead. It never lags
    // behind by more than a refill to the maximum takes, and it starts again from a full balance.
    const std::int64_t spent = std::clamp(energy - held - granted, std::int64_t{0}, refilled);
    const std::int64_t toRefill = std::max<std::int64_t>(most - energy, 0);
    std::int64_t next = std::max(clock + spent * every, now - (toRefill + 1) * every);
    if (energy >= most) {
        next = std::max(next, now - TRAVEL_UNITS * every);
    }
    ledger.set("clockMs", next);
    ledger.set("granted", 0);
    ledger.set("savedAt", now);
}

} // namespace server
