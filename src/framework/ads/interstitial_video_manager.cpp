/*
 * Holds interstitials back until one is available, three minimum intervals have passed and the
 * player check agrees, and drives the port that loads them. The loading task runs init, which
 * stores the config and start time and then starts the base class's polling; that loop calls back
 * into applyPreloadPolicy and afterPoll. The intervals are measured from times kept by both
 * viewers, so a finished rewarded video also delays the next interstitial.
 */
#include "framework/ads/interstitial_video_manager.h"

#include "core/loading/loading_task_v2.h"
#include "framework/ads/interstitial_video_viewer.h"
#include "framework/ads/rewarded_video_viewer.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

namespace {

// Compares in milliseconds: 45 seconds becomes 45000, so a gap of 44999 is refused and logged,
// while exactly 45000 passes.
bool hasPassed(float seconds, BackendTime since, fmt::format_string<float&> refusal) {
    if (static_cast<double>(seconds) * 1000 >
        static_cast<double>(BackendTime::Now().timeSince(since))) {
        Log::info(refusal, seconds);
        return false;
    }
    return true;
}

} // namespace

InterstitialVideoManager::InterstitialVideoManager() : SharedInstance("interstitialImpressions") {}

Ref<ILoadingTaskV2> InterstitialVideoManager::getLoadingTask(Ref<ITesselGameApi> gameApi,
                                                             InterstitialVideoBasicConfig config) {
    using LoadingTaskV2::create;
    const auto init = [=] {
        Instance().init(gameApi, config);
        InterstitialVideoViewer::Instance().init(*gameApi);
    };
    // preloadFor runs while this list is being built, before the init task, so the port must come
    // from the argument: on the first log-in the manager's own api is still null.
    return create("InterstitialVideoManager.loading",
                  {create("init", init), preloadFor(gameApi, config.manualInit)});
}

Ref<ILoadingTaskV2> InterstitialVideoManager::preloadVideoTask(bool manualInit) {
    return LoadingTaskV2::createDelayed([=] { return preloadFor(Instance().api(), manualInit); });
}

Ref<ILoadingTaskV2> InterstitialVideoManager::preloadFor(const Ref<ITesselGameApi>& gameApi,
                                                         bool manualInit) {
    return Instance().preloadTask("Interstitial.preloadVideo", "updateInterstitialVideoStatus",
                                  gameApi ? &gameApi->interstitials() : nullptr, manualInit);
}

void InterstitialVideoManager::init(Ref<ITesselGameApi> gameApi,
                                    InterstitialVideoBasicConfig config) {
    // The config must be in place before start, which at once consults the player check and the
    // preload policy.
    config_ = std::move(config);
    startTime_ = BackendTime::Now();
    start(std::move(gameApi));
}

bool InterstitialVideoManager::isReadyToShow() const {
    const BackendTime lastInterstitial =
        InterstitialVideoViewer::Instance().lastVideoTime().value();
    const BackendTime lastRewarded = RewardedVideoViewer::Instance().lastVideoTime().value();
    // Availability is tested first because it stays false until init, which keeps port() from
    // dereferencing a null api, and because the interval refusals are then logged only when a
    // video was there to show. The port is asked again at the end, since the polled value can be
    // seconds old.
    return videoAvailability().value() &&
           hasPassed(config_.minIntervalBetweenImpressions, lastInterstitial,
                     "[Interstitials] not enough time ({0}s) since last interstitial") &&
           hasPassed(config_.minIntervalAfterStart, startTime_,
                     "[Interstitials] not enough time ({0}s) since start") &&
           hasPassed(config_.minIntervalAfterRewardedVideo, lastRewarded,
                     "[Interstitials] not enough time ({0}s) since last rewarded video") &&
           canShowVideoForPlayer() && port().canShow();
}

IVideoAdsPort& InterstitialVideoManager::port() const {
    return api()->interstitials();
}

void InterstitialVideoManager::applyPreloadPolicy() {
    if (config_.preloadPolicy != VideoAdPreloadPolicy::OnlyPreloadIfCanShow) {
        // Under the other two policies the port is on whether or not the player may see videos
        // yet.
        port().setEnabled(true);
    } else if (isVideoEnabled() && !port().isEnabled()) {
        // Loading here happens only on the change from off to on, so repeated status updates do
        // not ask for another load.
        port().setEnabled(true);
        port().load();
    }
}

Task<void> InterstitialVideoManager::afterPoll() {
    if (port().isEnabled()) {
        co_return;
    }
    if (!videoAvailability().value()) {
        updateVideoStatus();
    }
    // This adds to the wait in the polling loop: with the port off and nothing to show, a round
    // takes about 1 + 10 = 11 seconds.
    co_await delayMs(POLL_WHEN_FILLED_MS);
}
