#pragma once

#include "platform/base/ordered.h"

#include <cstdint>
#include <string>

/// What it takes to draw a mixer's request anew.
struct MixerMonetizationPolicy {
    int mixerRerollVideoPerDay = 0;
    std::int64_t mixerRerollVideoInterval = 0;
    int rerollPriceInCrystals = 0;
    int maxRarityForMixerReroll = 0;
};

/// How generous the game is with one segment of players. Times are in milliseconds.
struct MonetizationPolicy {
    static constexpr const char* CHRISTMAS_MIXER = "christmas-mixer";
    static constexpr const char* ZOVOROZEV_MIXER = "zovorozev-event-mixer";

    /// Reads the remote configuration for "new", "payer" or "all".
    static MonetizationPolicy forSegment(const std::string& segment);

    MixerMonetizationPolicy getMixerMonetizationPolicy(const std::string& mixerId) const {
        return mixerMonetizationPolicies.valueOr(mixerId, defaultMixerPolicy);
    }

    /// Video speed-ups a day; no limit at 0 or less.
    int speedUpRewardedDailyLimit = 0;
    /// The wait between two series of energy videos, and the length of a series.
    std::int64_t energyVideoInterval = 0;
    int energyVideoMaxSteps = 0;
    /// What one video takes off a timer.
    std::int64_t speedUpTimeAmount = 0;

    /// Bubbles opened by video: a day, a session, and of what rarity at most.
    int maxVideoBubbles = 0;
    int maxVideoBubblesPerSession = 0;
    int maxRewardedVideoBubbleRarity = 0;
    /// Counted in merges.
    int intervalBetweenBubbles = 0;
    int intervalBetweenRvBubbles = 0;
    int minBubbleLevel = 0;
    int maxRarityForSameChain = 0;
    int minRarityToIgnoreLevel = 0;

    int dailyBonusVideoSpins = 0;
    int dailyBonusCoinsSpinPrice = 0;
    OrderedMap<std::string, MixerMonetizationPolicy> mixerMonetizationPolicies;
    MixerMonetizationPolicy defaultMixerPolicy;
    int maxBoardTasksVideoSkips = 0;
};
