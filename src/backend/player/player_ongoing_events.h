#pragma once

#include "backend/player/section.h"

class JSONObject;
struct PlayerDailyBonus;
struct PlayerDailyRewardedVideo;

/// The part of the player record in which each event keeps its state.
struct PlayerOngoingEvents {
    PlayerOngoingEvents();
    ~PlayerOngoingEvents();

    void fromJSON(const JSONObject& json);

    Section<PlayerDailyBonus> dailyBonus;
    Section<PlayerDailyRewardedVideo> dailyRewardedVideo;
    // TODO(events): the records of the timed events.
};
