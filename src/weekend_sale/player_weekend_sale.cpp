/*
 * Turns the weekend sale's record into JSON and back under the same two keys, and lets a queued
 * save put its own copy into the player's data.
 */
#include "weekend_sale/player_weekend_sale.h"

#include "backend/player/player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

template class Section<PlayerWeekendSale>;

JSONObject PlayerWeekendSale::toJSON() const {
    return {{"startTime", startTime}, {"eventStyleId", eventStyleId}};
}

void PlayerWeekendSale::fromJSON(const JSONObject& json) {
    json.read("startTime", startTime).read("eventStyleId", eventStyleId);
}

void UpdateWeekendSaleAction::updatePlayer(Player& player) {
    *player.ongoingEvents.weekendSale = record_;
}
