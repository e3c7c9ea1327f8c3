#pragma once

#include "backend/player/section.h"

class JSONObject;
struct PlayerBattlePass;
struct PlayerDailyBonus;
struct PlayerDailyRewardedVideo;
struct PlayerMergeEvents;

/// The part of the player record in which each event keeps its state.
struct PlayerOngoingEvents {
    PlayerOngoingEvents();
    ~PlayerOngoingEvents();

    void fromJSON(const JSONObject& json);

    Section<PlayerDailyBonus> dailyBonus;
    Section<PlayerDailyRewardedVideo> dailyRewardedVideo;
    Section<PlayerMergeEvents> mergeEvents;
    Section<PlayerBattlePass> battlePassEvent;
    // TODO(events): the records of the timed events.
};
