/*
 * Assembles the settings for interstitial videos from remote config values with local defaults,
 * and connects them to analytics and the monetization manager.
 */
#include "economy/monetization/interstitial_config_builder.h"

#include "analytics/analytics_manager.h"
#include "economy/monetization/monetization_manager.h"
#include "framework/remote_config/remote_config.h"

namespace {

constexpr std::string_view CONFIG_TAG = "interstitials";

// The remote value is a whole number of seconds, so fractions cannot be configured.
float readSeconds(std::string_view key, int defaultValue) {
    return static_cast<float>(RemoteConfig::getInt(CONFIG_TAG, key, defaultValue));
}

} // namespace

InterstitialVideoBasicConfig InterstitialConfigBuilder::getConfig() {
    // The intervals are fixed when the config is built, while the permission to show a video is
    // asked anew at each call. The lambdas capture nothing, so the config may outlive its builder.
    return {
        .minIntervalBetweenImpressions = readSeconds("minIntervalBetweenImpressions", 45),
        .minIntervalAfterRewardedVideo = readSeconds("minIntervalAfterRewardedVideo", 120),
        .minIntervalAfterStart = readSeconds("minIntervalAfterStart", 60),
        .manualInit = true,
        .preloadPolicy = VideoAdPreloadPolicy::OnlyPreloadIfCanShow,
        .logInterstitialVideo =
            [](VideoAdAnalyticsEvent event,
               const InterstitialVideoAnalyticsParameters& parameters) {
                AnalyticsManager::Instance().logInterstitialVideo(event, parameters);
            },
        .canShowVideoForPlayer =
            [] { return MonetizationManager::Instance().canShowInterstitial(); },
    };
}
