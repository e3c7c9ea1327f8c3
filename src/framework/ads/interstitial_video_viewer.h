#pragma once

#include "framework/ads/video_ad_viewer.h"
#include "framework/patterns/manager.h"

/// Shows the full-screen videos that the game places between its own screens.
class InterstitialVideoViewer : public SharedInstance<InterstitialVideoViewer, VideoAdViewer> {
public:
    /// An interstitial that has not begun by then has failed, as a rewarded video has.
    static constexpr float MAX_START_SECONDS = 10;

    /// From now on a return from the background counts as a video, so that none greets the player.
    void init(ITesselGameApi& gameApi);

    /// Whether one was shown to its end; false at once, and quietly, when none may be shown.
    Task<bool> showVideoRouteAsync(InterstitialVideoAnalyticsParameters parameters);

    /// Emits after every show that was not refused.
    Subject<> onVideoFinished;
};
