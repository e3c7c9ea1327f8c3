#pragma once

#include "framework/time/backend_time.h"

class JSONObject;

/// How many rewarded videos the player has used on boards, in a day or in a play session.
struct MergeMonetizationStatus {
    int rvSpeedUps = 0;
    int rvUnlockedBubbles = 0;
    /// The player's merge count when a video last opened a bubble.
    int mergesOnLastRvBubble = 0;
    BackendTime lastUpdate;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};
