#pragma once

#include <string>
#include <vector>

/// The game's account at the product-analytics service.
struct DevToDevConfig {
    std::string appId;
    std::string appSecret;
    /// The share of players who report.
    float sampling = 1;
};

/// The game's account at the attribution service, which knows events only by their tokens.
struct AdjustConfig {
    struct EventConfig {
        std::string eventName;
        std::string token;
        /// Whether the facade's events take their parameters along.
        bool sendParameters = false;
    };

    bool isDebug = false;
    std::string appToken;
    std::vector<EventConfig> events;
    /// Whether the facade's events are sent too, and not only the direct ones.
    bool automaticDelivery = true;
};
