/*
 * Converts the Halloween record to and from JSON and writes a saved record into the local player.
 * The keys in both directions must stay the same, or a field would be written and not read back.
 */
#include "events/halloween/player_halloween_event.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

template class Section<PlayerHalloweenEvent>;

JSONObject PlayerHalloweenEvent::toJSON() const {
    return {{"candies", candies},
            {"initialRewardObtained", initialRewardObtained},
            {"obtainedRewards", obtainedRewards},
            {"pendingRewards", pendingRewards},
            {"candyBagOfferObtained", candyBagOfferObtained},
            {"timeFromLastRvReward", timeFromLastRvReward},
            {"analyticsSend", analyticsSend}};
}

void PlayerHalloweenEvent::fromJSON(const JSONObject& json) {
    json.read("candies", candies)
        .read("initialRewardObtained", initialRewardObtained)
        .read("obtainedRewards", obtainedRewards)
        .read("pendingRewards", pendingRewards)
        .read("candyBagOfferObtained", candyBagOfferObtained)
        .read("timeFromLastRvReward", timeFromLastRvReward)
        .read("analyticsSend", analyticsSend);
}

// Replaces the whole record, not just changed fields. `record_` is the value the constructor also
// turned into JSON, so the local player and the request hold the same state.
void HalloweenEventAction::updatePlayer(Player& player) {
    *player.ongoingEvents.halloweenEvent = record_;
}
