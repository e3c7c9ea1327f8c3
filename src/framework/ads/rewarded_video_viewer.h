#pragma once

#include "core/callbacks/signal.h"
#include "framework/ads/video_ad_viewer.h"
#include "framework/patterns/manager.h"

/// Shows rewarded videos and answers whether the reward is earned. With no video ready it shows a
/// toast and answers false.
class RewardedVideoViewer : public SharedInstance<RewardedVideoViewer, VideoAdViewer> {
public:
    using Parameters = RewardedVideoAnalyticsParameters;

    /// A show that lasts this long earns the reward, whatever the ad network reports.
    static constexpr int SECONDS_DELAY_FOR_RV = 30;

    /// Shows a video, waits for the next one to load, then answers by the 30-second rule.
    void showVideoAndLoadNextRoute(Parameters parameters, CallbackSuccess callback);
    /// The same, answering just what the ad network reported.
    Task<bool> showVideoAsync(Parameters parameters);
    /// The show alone, with no wait for the next video.
    void showVideoRoute(Parameters parameters, CallbackSuccess callback);

    void showNoVideoFillRateToast();

    /// Fires after every show that was not refused.
    SignalVoid onVideoFinished;

private:
    Task<void> showReadyVideo(Parameters parameters, CallbackSuccess callback);
    Task<bool> showWithTimeRule(Parameters parameters);
    Task<void> waitUntilFillRateInteractive();
};
