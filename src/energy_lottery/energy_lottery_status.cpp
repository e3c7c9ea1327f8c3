/*
 * Converts the lottery record to and from JSON, and lets the save action use the same status
 * twice: as its JSON parameters and as the new content of the player's record.
 */
#include "energy_lottery/energy_lottery_status.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

#include <algorithm>

template class Section<EnergyLotteryStatus>;

JSONObject EnergyScratchTicket::toJSON() const {
    return {{"prize", prize}, {"scratched", scratched}};
}

void EnergyScratchTicket::fromJSON(const JSONObject& json) {
    json.read("prize", prize).read("scratched", scratched);
}

JSONObject EnergyLotteryStatus::toJSON() const {
    return {{"startTime", startTime}, {"collectedTime", collectedTime},
            {"tickets", tickets},     {"watchedRv", watchedRv},
            {"session", session},     {"refresh", refresh}};
}

// The keys must match those of toJSON, or a saved field would not be read back.
void EnergyLotteryStatus::fromJSON(const JSONObject& json) {
    json.read("startTime", startTime)
        .read("collectedTime", collectedTime)
        .read("tickets", tickets)
        .read("watchedRv", watchedRv)
        .read("session", session)
        .read("refresh", refresh);
}

int EnergyLotteryStatus::scratchedCount() const {
    return static_cast<int>(std::ranges::count(tickets, true, &EnergyScratchTicket::scratched));
}

JSONObject EnergyLotterySaveAction::getActionParams() const {
    return {{"energyLotteryStatus", status_.toJSON()}};
}

// Overwrites every field at once, so a change made after status_ was copied is lost.
void EnergyLotterySaveAction::updatePlayer(Player& player) {
    *player.ongoingEvents.energyLotteryStatus = status_;
}
