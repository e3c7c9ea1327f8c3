/*
 * Turns the event's record into JSON and back, and lets a queued save put its copy into the
 * player's data; both conversions must use the same keys.
 */
#include "events/christmas/player_christmas_event.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

template class Section<PlayerChristmasEvent>;

JSONObject PlayerChristmasEvent::toJSON() const {
    JSONObject json{{"analyticsSend", analyticsSend},
                    {"initialRewardObtained", initialRewardObtained},
                    {"purchasedItems", JSONArray::toArray(purchasedItems)},
                    {"obtainedRewards", JSONArray::toArray(obtainedRewards)}};
    // An unset time is left out altogether. The reader takes this key only if it is present, so
    // such a record still loads.
    if (initialRewardTime.isTimeSet()) {
        json.set("initialRewardTime", initialRewardTime);
    }
    return json;
}

void PlayerChristmasEvent::fromJSON(const JSONObject& json) {
    json.read("analyticsSend", analyticsSend)
        .read("initialRewardObtained", initialRewardObtained)
        .read("purchasedItems", purchasedItems)
        .read("obtainedRewards", obtainedRewards)
        .readIfPresent("initialRewardTime", initialRewardTime);
}

void ChristmasEventAction::updatePlayer(Player& player) {
    *player.ongoingEvents.christmasEvent = record_;
}
