#pragma once

#include "framework/ads/video_ad_analytics.h"
#include "platform/base/callback.h"

enum class VideoAdPreloadPolicy { AlwaysPreloadAsync, OnlyPreloadIfCanShow, WaitUntilPreloaded };

/// The settings of the rewarded flow. Times are in seconds.
struct RewardedVideoBasicConfig {
    /// The longest wait for the next video after a show.
    float maxLoadTime = 6.5F;
    /// The longest wait for the first video under `WaitUntilPreloaded`.
    float maxLoadTimeInitial = 12;
    /// The game starts the ad network itself.
    bool manualInit = false;
    VideoAdPreloadPolicy preloadPolicy = VideoAdPreloadPolicy::OnlyPreloadIfCanShow;
    Callback<void(VideoAdAnalyticsEvent, const RewardedVideoAnalyticsParameters&)> logRewardedVideo;
    Callback<bool()> canShowVideoForPlayer = [] { return true; };
};

/// The settings of the interstitial flow. Times are in seconds.
struct InterstitialVideoBasicConfig {
    float minIntervalBetweenImpressions = 45;
    float minIntervalAfterRewardedVideo = 120;
    float minIntervalAfterStart = 60;
    /// The game starts the ad network itself.
    bool manualInit = false;
    VideoAdPreloadPolicy preloadPolicy = VideoAdPreloadPolicy::OnlyPreloadIfCanShow;
    Callback<void(VideoAdAnalyticsEvent, const InterstitialVideoAnalyticsParameters&)>
        logInterstitialVideo;
    Callback<bool()> canShowVideoForPlayer = [] { return true; };
};
