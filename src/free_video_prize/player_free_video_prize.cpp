/*
 * Converts the record to and from JSON under one shared key, and copies a queued record into the
 * player.
 */
#include "free_video_prize/player_free_video_prize.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

// Instantiates Section's members for this type here.
template class Section<PlayerFreeVideoPrize>;

JSONObject PlayerFreeVideoPrize::toJSON() const {
    return {{"lastFinishedTime", lastFinishedTime}};
}

void PlayerFreeVideoPrize::fromJSON(const JSONObject& json) {
    json.read("lastFinishedTime", lastFinishedTime);
}

void UpdateFreeVideoPrizeAction::updatePlayer(Player& player) {
    *player.ongoingEvents.freeVideoPrize = freeVideoPrize_;
}
