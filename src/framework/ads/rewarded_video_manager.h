#pragma once

#include "framework/ads/video_ad_manager.h"
#include "framework/patterns/manager.h"

/// Knows whether a rewarded video can be offered, and keeps one loaded.
class RewardedVideoManager : public SharedInstance<RewardedVideoManager, VideoAdManager> {
public:
    RewardedVideoManager();

    /// Initialises the flow and preloads; run at every log-in.
    static Ref<ILoadingTaskV2> getLoadingTaskV2(Ref<ITesselGameApi> gameApi,
                                                RewardedVideoBasicConfig config);
    static Ref<ILoadingTaskV2> preloadVideoTaskV2(bool manualInit);

    void init(Ref<ITesselGameApi> gameApi, RewardedVideoBasicConfig config);
    const RewardedVideoBasicConfig& config() const { return config_; }

    /// Ask this before offering a video.
    bool isReadyToShow() const;

    IVideoAdsPort& port() const override;

private:
    static Ref<ILoadingTaskV2> preloadFor(const Ref<ITesselGameApi>& gameApi, bool manualInit);
    Task<void> initialWaitFillRate();

    bool canShowVideoForPlayer() const override { return config_.canShowVideoForPlayer(); }
    void applyPreloadPolicy() override;

    RewardedVideoBasicConfig config_;
};
