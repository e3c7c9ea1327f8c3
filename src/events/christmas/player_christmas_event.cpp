#include "events/christmas/player_christmas_event.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

template class Section<PlayerChristmasEvent>;

JSONObject PlayerChristmasEvent::toJSON() const {
    return {{"analyticsSend", analyticsSend},
            {"initialRewardObtained", initialRewardObtained},
            {"purchasedItems", JSONArray::toArray(purchasedItems)},
            {"obtainedRewards", JSONArray::toArray(obtainedRewards)}};
}

void PlayerChristmasEvent::fromJSON(const JSONObject& json) {
    json.read("analyticsSend", analyticsSend)
        .read("initialRewardObtained", initialRewardObtained)
        .read("purchasedItems", purchasedItems)
        .read("obtainedRewards", obtainedRewards);
}

void ChristmasEventAction::updatePlayer(Player& player) {
    *player.ongoingEvents.christmasEvent = record_;
}
