/*
 * Converts the payback event's record to and from JSON and writes a saved record into the player.
 */
#include "payback/crystals_pay_back_event_data.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

template class Section<CrystalsPayBackEventData>;

// These keys must match those in fromJSON, and the save action sends this same form.
JSONObject CrystalsPayBackEventData::toJSON() const {
    return {{"paybackEventStartTime", paybackEventStartTime},
            {"crystalsPurchaseCount", crystalsPurchaseCount}};
}

void CrystalsPayBackEventData::fromJSON(const JSONObject& json) {
    json.read("paybackEventStartTime", paybackEventStartTime)
        .read("crystalsPurchaseCount", crystalsPurchaseCount);
}

void CrystalsPayBackEventPendingAction::updatePlayer(Player& player) {
    *player.ongoingEvents.payBackEventData = record_;
}
