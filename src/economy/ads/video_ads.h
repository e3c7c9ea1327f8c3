/*
 * Gives short access to the rewarded and interstitial ad singletons, and builds the analytics
 * parameters that describe an ad. Each `createReferer` joins a placement with a
 * `VideoAdAnalyticsExtra` that carries the current event. For rewarded videos the arguments pick
 * the overload: a product id with an optional benefit, or an item type with an amount.
 */
#pragma once

#include "economy/ads/video_ad_analytics_extra.h"
#include "framework/ads/interstitial_video_manager.h"
#include "framework/ads/interstitial_video_viewer.h"
#include "framework/ads/rewarded_video_manager.h"
#include "framework/ads/rewarded_video_viewer.h"

/// The game's way to rewarded videos, and to what analytics are told of them.
namespace GameRewardedVideo {

inline RewardedVideoManager& Manager() {
    return RewardedVideoManager::Instance();
}

inline RewardedVideoViewer& Viewer() {
    return RewardedVideoViewer::Instance();
}

VideoAdAnalyticsExtra createExtra(const std::string& productId,
                                  const std::optional<TransactionBenefit>& reward,
                                  const CurrentEvent& currentEvent);
VideoAdAnalyticsExtra createExtra(const std::string& placement, const std::string& itemType,
                                  int amount, const CurrentEvent& currentEvent);

/// For a video that earns a benefit.
template <NamedEnum Placement>
RewardedVideoAnalyticsParameters createReferer(Placement placement, const std::string& productId,
                                               const std::optional<TransactionBenefit>& reward,
                                               const CurrentEvent& currentEvent) {
    // The product id goes in twice: as the product of the video, and into the extra, where the
    // analytics reward is made from it.
    return RewardedVideoAnalyticsParameters::create(placement, productId,
                                                    createExtra(productId, reward, currentEvent));
}

/// For a video that earns an amount of something else, such as a skipped wait.
template <NamedEnum Placement>
RewardedVideoAnalyticsParameters createReferer(Placement placement, const std::string& itemType,
                                               int amount, const CurrentEvent& currentEvent) {
    // No product is involved, so its place holds `std::nullopt`. The placement's name becomes the
    // first half of the reward name that `createExtra` puts together.
    return RewardedVideoAnalyticsParameters::create(
        placement, std::nullopt, createExtra(enumName(placement), itemType, amount, currentEvent));
}

} // namespace GameRewardedVideo

/// The same for interstitials.
namespace GameInterstitialVideo {

inline InterstitialVideoManager& Manager() {
    return InterstitialVideoManager::Instance();
}

inline InterstitialVideoViewer& Viewer() {
    return InterstitialVideoViewer::Instance();
}

template <NamedEnum Placement>
InterstitialVideoAnalyticsParameters createReferer(Placement placement,
                                                   const CurrentEvent& currentEvent) {
    // An interstitial earns nothing, so only the event is set; `benefit` and `analyticsReward`
    // stay empty.
    return InterstitialVideoAnalyticsParameters::create(
        placement, VideoAdAnalyticsExtra{.currentEvent = currentEvent});
}

} // namespace GameInterstitialVideo
