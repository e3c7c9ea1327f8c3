#pragma once

#include "framework/time/backend_time.h"

#include <vector>

class JSONObject;

/// Which daily deal is on today, and whether it was bought.
struct PlayerDailyDeals {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// When the day last changed, or the deal was last bought.
    BackendTime savedTimeForDailyDeal = {};
    /// Today's place among the offers of the payer group.
    int currentDailyDealsDay = 0;
    /// All that the player had paid when the day began, which picks the payer group.
    int totalSpendsForToday = 0;
    bool offerBought = false;
};

/// How many videos were watched today for each offer of free loot.
struct PlayerDailyRewardedVideo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    BackendTime lastResetStepsTime = {};
    std::vector<int> offersSteps = {};
};
