#pragma once

#include "framework/ads/video_ad_manager.h"
#include "framework/patterns/manager.h"
#include "framework/time/backend_time.h"

/// Decides whether an interstitial may be shown now, and keeps one loaded.
class InterstitialVideoManager : public SharedInstance<InterstitialVideoManager, VideoAdManager> {
public:
    InterstitialVideoManager();

    /// Initialises the flow and preloads; run at every log-in.
    static Ref<ILoadingTaskV2> getLoadingTask(Ref<ITesselGameApi> gameApi,
                                              InterstitialVideoBasicConfig config);
    static Ref<ILoadingTaskV2> preloadVideoTask(bool manualInit);

    void init(Ref<ITesselGameApi> gameApi, InterstitialVideoBasicConfig config);
    const InterstitialVideoBasicConfig& config() const { return config_; }

    /// One is loaded, the player may see it, and every interval has passed.
    bool isReadyToShow() const;

    IVideoAdsPort& port() const override;

private:
    static Ref<ILoadingTaskV2> preloadFor(const Ref<ITesselGameApi>& gameApi, bool manualInit);

    bool canShowVideoForPlayer() const override { return config_.canShowVideoForPlayer(); }
    void applyPreloadPolicy() override;
    Task<void> afterPoll() override;

    InterstitialVideoBasicConfig config_;
    BackendTime startTime_;
};
