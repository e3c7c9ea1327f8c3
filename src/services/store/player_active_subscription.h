#pragma once

#include "framework/time/backend_time.h"

#include <string>

class JSONObject;

/// The player's state of one subscription. An inactive one has no time.
struct PlayerActiveSubscription {
    bool isValid() const;
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
    bool operator==(const PlayerActiveSubscription&) const = default;

    std::string subscriptionId;
    BackendTime validUntil;
};
