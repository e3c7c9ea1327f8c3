/*
 * Takes an interstitial from request to cleanup: it refuses unless the manager has an api and is
 * ready, plays through the base class, then asks for the next video. Resuming the game stamps the
 * same time as a finished video, so the manager's minimum interval starts over. The active flag
 * drops only after the listeners have run.
 */
#include "framework/ads/interstitial_video_viewer.h"

#include "framework/ads/interstitial_video_manager.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/log.h"

void InterstitialVideoViewer::init(ITesselGameApi& gameApi) {
    const auto onGameResume = [this] {
        if (BackendTime::isTimeValid()) {
            lastVideoTime_.setValue(BackendTime::Now());
        }
    };
    GamePauseResume::onGameResume().subscribe(gameApi.context(), {this, onGameResume});
}

Task<bool>
InterstitialVideoViewer::showVideoRouteAsync(InterstitialVideoAnalyticsParameters parameters) {
    const Ref<InterstitialVideoManager> manager = &InterstitialVideoManager::Instance();
    if (!manager->api()) {
        Log::error("InterstitialVideo not enabled");
        co_return false;
    }
    if (!manager->isReadyToShow()) {
        co_return false;
    }
    // Taken before play saves the impression, hence the added one: with 4 watched, this show
    // reports 5.
    parameters.totalWatchedVideos = manager->getWatchedVideosQuantity() + 1;
    const bool isWatched = co_await play(
        manager, &manager->port(), MAX_START_SECONDS, [=](VideoAdAnalyticsEvent event) {
            manager->config().logInterstitialVideo(event, parameters);
        });
    manager->port().load();
    manager->checkVideoAvailability();
    onVideoFinished.emit();
    isVideoActive_.setValue(false);
    co_return isWatched;
}
