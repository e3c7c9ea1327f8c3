#pragma once

#include "framework/ads/video_ad_manager.h"
#include "framework/time/backend_time.h"

/// What showing a rewarded video and showing an interstitial share.
class VideoAdViewer : public Object {
public:
    /// When the last video was watched to its end.
    const IBehaviorSubjectReadonly<BackendTime>& lastVideoTime() const { return lastVideoTime_; }
    /// True from the start of a show until its result has been handled.
    const IBehaviorSubjectReadonly<bool>& isVideoActive() const { return isVideoActive_; }

protected:
    using LogEvent = Callback<void(VideoAdAnalyticsEvent)>;

    /// Plays a video behind the scene's loading indicator, with pause checks suspended, and counts
    /// its impression. A video that has not begun within `maxStartSeconds` has failed. The viewer
    /// stays active: the caller has more to do before it is not.
    Task<bool> play(Ref<VideoAdManager> manager, Ref<IVideoAdsPort> port, float maxStartSeconds,
                    LogEvent log);
    static void showLoadingIndicator(ITesselGameApi& api, bool isShown);

    /// Repeating, because comparing two times needs valid server time.
    BehaviorSubjectRepeat<BackendTime> lastVideoTime_;
    BehaviorSubject<bool> isVideoActive_{false};
};
