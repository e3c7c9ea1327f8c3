#include "backend/player/player_ongoing_events.h"

#include "core/json/json.h"
#include "economy/daily_bonus/player_daily_bonus.h"
#include "popups/store/store_records.h"

PlayerOngoingEvents::PlayerOngoingEvents() = default;
PlayerOngoingEvents::~PlayerOngoingEvents() = default;

void PlayerOngoingEvents::fromJSON(const JSONObject& json) {
    json.read("dailyBonus", dailyBonus).read("dailyRewardedVideo", dailyRewardedVideo);
}
