/*
 * Builds a segment's policy from remote settings, with a default for each value. The segment name
 * becomes part of most keys, while a few settings are shared by all segments. Minutes and hours
 * are converted to milliseconds on the way, and bubble intervals remain counts of merges. Nothing
 * is cached here, so each call reads the settings again.
 */
#include "economy/monetization/monetization_policy.h"

#include "core/json/json.h"
#include "core/text/time_utils.h"
#include "economy/experience/experience_manager.h"
#include "economy/rewards/event_tables.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/arithmetic.h"
#include "platform/base/strings.h"

namespace {

using RemoteConfig::getInt;

constexpr const char* ENERGY_KEY = "energy";
constexpr const char* SPEED_UP_KEY = "speedUp";
constexpr const char* DAILY_BONUS_KEY = "dailyBonus";
constexpr const char* BUBBLE_KEY = "bubble";
constexpr const char* BOARD_TASKS_SKIP_KEY = "boardTasksSkip";

/// The energy pop-up's series of videos where the remote configuration sets none, of
/// content/events/energy.json, by which the server counts them.
JSONObject energyVideoSeries() {
    return EventTables::file("energy").get<JSONObject>("videoSeries");
}

/// A new player sees fewer bubbles.
int readBubbleInterval(const std::string& segment) {
    const int interval = getInt(BUBBLE_KEY, segment + ".interval", 10);
    // At the default of 5, levels 1 to 4 get the longer interval and level 5 the plain one.
    if (LevelManager::currentLevel() >= getInt(BUBBLE_KEY, "newPlayerBeforeLevel", 5)) {
        return interval;
    }
    const float share = RemoteConfig::getFloat(BUBBLE_KEY, "lessBubblesForNewPlayer", 0.5f);
    // The share is a divisor: an interval of 10 merges at 0.5 becomes 20, so bubbles come half as
    // often. It must be above 0.
    return Math::roundToInt(static_cast<float>(interval) / share);
}

MixerMonetizationPolicy readMixerPolicy(const std::string& segment, std::string_view entry,
                                        std::string_view mixerId = {}) {
    // The mixer's id ends the key with its hyphens turned into dots. For "zovorozev-event-mixer"
    // and segment "new", the daily limit is read from
    // "rv.new.maxVideoRerollPerDay.zovorozev.event.mixer". Without an id the key has no ending.
    const std::string suffix = mixerId.empty() ? "" : "." + Strings::replaceAll(mixerId, "-", ".");
    const auto read = [&](const std::string& key, int defaultValue) {
        return getInt(entry, key + suffix, defaultValue);
    };
    // The default interval of 2 hours is stored as 7,200,000 milliseconds.
    return {
        .mixerRerollVideoPerDay = read("rv." + segment + ".maxVideoRerollPerDay", 2),
        .mixerRerollVideoInterval =
            TimeUtilsMS::hours(read("rv." + segment + ".rerollVideoInterval", 2)),
        .rerollPriceInCrystals = read("reroll." + segment + ".rerollPriceInCrystals", 10),
        .maxRarityForMixerReroll = read("maxRarityForReroll", 60),
    };
}

} // namespace

MonetizationPolicy MonetizationPolicy::forSegment(const std::string& segment) {
    using TimeUtilsMS::minutes;
    const std::string rv = "rv." + segment;
    const std::string speedUp = "speedUp." + segment;
    // The fields must stay in the order of their declaration, as designated initializers require.
    // The defaults from the energy table are worked out even when a remote value exists, so the
    // table is needed on every call.
    return {
        .speedUpRewardedDailyLimit = getInt(SPEED_UP_KEY, speedUp + ".perDay", 20),
        .energyVideoInterval = minutes(
            getInt(ENERGY_KEY, rv + ".interval", energyVideoSeries().getInt("waitMinutes"))),
        .energyVideoMaxSteps =
            getInt(ENERGY_KEY, rv + ".maxSteps", energyVideoSeries().getInt("most")),
        .speedUpTimeAmount = minutes(getInt(SPEED_UP_KEY, speedUp + ".maxMinutes", 300)),
        .maxVideoBubbles = getInt(BUBBLE_KEY, rv + ".maxPerDay", 1000),
        .maxVideoBubblesPerSession = getInt(BUBBLE_KEY, rv + ".maxPerSession", 1000),
        .maxRewardedVideoBubbleRarity = getInt(BUBBLE_KEY, rv + ".maxRarity", 60),
        .intervalBetweenBubbles = readBubbleInterval(segment),
        .intervalBetweenRvBubbles = getInt(BUBBLE_KEY, rv + ".interval", 10),
        .minBubbleLevel = getInt(BUBBLE_KEY, "minBubbleLevel", 3),
        .maxRarityForSameChain = getInt(BUBBLE_KEY, "maxRarityForSameChain", 55),
        .minRarityToIgnoreLevel = getInt(BUBBLE_KEY, "minRarityToIgnoreLevel", 10),
        .dailyBonusVideoSpins = getInt(DAILY_BONUS_KEY, rv + ".videoSpins", 1),
        .dailyBonusCoinsSpinPrice = getInt(DAILY_BONUS_KEY, "coinsSpinPrice", 1000),
        .mixerMonetizationPolicies =
            {{CHRISTMAS_MIXER, readMixerPolicy(segment, "christmasMixerReroll", CHRISTMAS_MIXER)},
             {ZOVOROZEV_MIXER, readMixerPolicy(segment, "zovorozevMixerReroll", ZOVOROZEV_MIXER)}},
        .defaultMixerPolicy = readMixerPolicy(segment, "mixerReroll"),
        .maxBoardTasksVideoSkips = getInt(BOARD_TASKS_SKIP_KEY, rv + ".maxVideoSkips", 1),
    };
}
