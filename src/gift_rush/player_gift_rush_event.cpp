/*
 * Converts the event's record to and from JSON and writes a queued update into the player.
 */
#include "gift_rush/player_gift_rush_event.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

// The template's definitions come from section_definition.h, so this type's code is generated
// here.
template class Section<PlayerGiftRushEvent>;

JSONObject PlayerGiftRushEvent::toJSON() const {
    return {{"giftRushEventEndDate", giftRushEventEndDate},
            {"currentStep", currentStep},
            {"savedTotalCheck", savedTotalCheck}};
}

// The keys must match those of toJSON, or a saved field would not be read back.
void PlayerGiftRushEvent::fromJSON(const JSONObject& json) {
    json.read("giftRushEventEndDate", giftRushEventEndDate)
        .read("currentStep", currentStep)
        .read("savedTotalCheck", savedTotalCheck);
}

void UpdateGiftRushEventAction::updatePlayer(Player& player) {
    *player.ongoingEvents.giftRushEvent = record_;
}
