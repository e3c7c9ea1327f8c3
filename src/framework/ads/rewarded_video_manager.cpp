/*
 * Gives the shared polling base its rewarded port, player check and preload policy, and builds the
 * log-in loading list. The list holds init, then the preload and, under WaitUntilPreloaded, a
 * bounded wait for the first video.
 */
#include "framework/ads/rewarded_video_manager.h"

#include "core/loading/loading_task_v2.h"
#include "platform/base/log.h"

RewardedVideoManager::RewardedVideoManager() : SharedInstance("rewardedImpressions") {}

Ref<ILoadingTaskV2> RewardedVideoManager::getLoadingTaskV2(Ref<ITesselGameApi> gameApi,
                                                           RewardedVideoBasicConfig config) {
    using LoadingTaskV2::create;
    LoadingTasks tasks{create("init", [=] { Instance().init(gameApi, config); }),
                       preloadFor(gameApi, config.manualInit)};
    if (config.preloadPolicy == VideoAdPreloadPolicy::WaitUntilPreloaded) {
        tasks.push_back(create("WaitFillRate", [] { return Instance().initialWaitFillRate(); }));
    }
    return create("RewardedVideoManager.loading", tasks);
}

Ref<ILoadingTaskV2> RewardedVideoManager::preloadVideoTaskV2(bool manualInit) {
    // The api is looked up when the delayed task runs, not when it is built, so the port of that
    // moment is used.
    return LoadingTaskV2::createDelayed([=] { return preloadFor(Instance().api(), manualInit); });
}

Ref<ILoadingTaskV2> RewardedVideoManager::preloadFor(const Ref<ITesselGameApi>& gameApi,
                                                     bool manualInit) {
    return Instance().preloadTask("RewardedVideo.preloadVideo", "updateRewardedVideoStatus",
                                  gameApi ? &gameApi->rewardedVideos() : nullptr, manualInit);
}

void RewardedVideoManager::init(Ref<ITesselGameApi> gameApi, RewardedVideoBasicConfig config) {
    // Must precede start, which reads the policy and the player check straight away.
    config_ = std::move(config);
    start(std::move(gameApi));
}

bool RewardedVideoManager::isReadyToShow() const {
    // The first test also guards the second: availability is false until init has set the api that
    // port() dereferences.
    return videoAvailability().value() && port().canShow();
}

IVideoAdsPort& RewardedVideoManager::port() const {
    return api()->rewardedVideos();
}

Task<void> RewardedVideoManager::initialWaitFillRate() {
    Log::warning("Starting wait for Fill Rate");
    co_await port().waitUntilFillRateAsync(config_.maxLoadTimeInitial);
    Log::warning("Finishing wait for Fill Rate");
}

void RewardedVideoManager::applyPreloadPolicy() {
    // Permission latches in the base class, so once granted it keeps the port on through later
    // calls, whatever the policy.
    port().setEnabled(isVideoEnabled() ||
                      config_.preloadPolicy != VideoAdPreloadPolicy::OnlyPreloadIfCanShow);
}
