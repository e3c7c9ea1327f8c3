#pragma once

#include "framework/time/backend_time.h"

#include <optional>
#include <string>
#include <vector>

class JSONObject;

/// How far one progressive price has risen.
struct ProgressivePrices {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int currentStep = 0;
    /// The last purchase.
    BackendTime lastUsageTime = {};
    std::string progressiveId = {};
};

/// The progressive prices in the player record.
struct PlayerProgressivePrices {
    std::optional<ProgressivePrices> getProgressivePrice(const std::string& priceId) const;
    void createNewOrUpdate(const ProgressivePrices& record);

    void fromJSON(const JSONObject& json);

    std::vector<ProgressivePrices> progressivePrices;
};
