#pragma once

#include "analytics/analytics_types.h"
#include "framework/time/backend_time.h"

class JSONObject;

/// The spins of the wheel on the day of the last spin.
struct PlayerDailyBonus {
    void incrementSpinByType(PurchaseType purchaseType);
    int allSpins() const { return limitedSpins() + coinsSpins; }
    /// Those that count towards the day's limit.
    int limitedSpins() const { return crystalsSpins + videoSpins + freeSpins; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The first spin of that day.
    BackendTime lastDailyBonus = {};
    int crystalsSpins = 0;
    int videoSpins = 0;
    int freeSpins = 0;
    int coinsSpins = 0;
};
