/*
 * Plays one ad through a port, turning its callback into an awaited result and reporting the
 * stages to analytics. Before the show it raises the indicator, marks the viewer active and pauses
 * time checks; after the answer it undoes all but the active mark, which the caller clears once
 * its own follow-up is done.
 */
#include "framework/ads/video_ad_viewer.h"

#include "framework/time/backend_time_manager.h"
#include "platform/base/log.h"

Task<bool> VideoAdViewer::play(Ref<VideoAdManager> manager, Ref<IVideoAdsPort> port,
                               float maxStartSeconds, LogEvent log) {
    // A fault in analytics must not cost the player the reward or leave the indicator up.
    const auto report = [log](VideoAdAnalyticsEvent event) { Log::guard([&] { log(event); }); };
    const CallbackVoid saveImpressionOnce = [manager, isSaved = false]() mutable {
        if (!std::exchange(isSaved, true)) {
            manager->saveImpression();
        }
    };
    const CallbackVoid onClick = [=] {
        report(VideoAdAnalyticsEvent::Click);
        // A clicked ad counts as an impression even if the player then leaves it and it is
        // reported as Cancel.
        saveImpressionOnce();
    };

    showLoadingIndicator(*manager->api(), true);
    report(VideoAdAnalyticsEvent::Start);
    isVideoActive_.setValue(true);
    BackendTimeManager::pauseTimeChecks();
    const bool isWatched =
        co_await whenCalled<bool>([&](auto done) { port->show(done, onClick, maxStartSeconds); });
    BackendTimeManager::resumeTimeChecks();
    showLoadingIndicator(*manager->api(), false);

    if (isWatched) {
        // A cancelled video leaves this time alone, so it does not restart the intervals measured
        // from it.
        lastVideoTime_.setValue(BackendTime::Now());
        report(VideoAdAnalyticsEvent::Finish);
        saveImpressionOnce();
    } else {
        report(VideoAdAnalyticsEvent::Cancel);
    }
    co_return isWatched;
}

void VideoAdViewer::showLoadingIndicator(ITesselGameApi& api, bool isShown) {
    // Looked up on each call, so hiding acts on the scene active by then; without a scene or
    // indicator nothing happens.
    IGameScene* scene = api.activeScene();
    if (ISceneLoadingWidget* indicator = scene ? scene->loadingIndicator() : nullptr) {
        isShown ? indicator->show() : indicator->hide();
    }
}
