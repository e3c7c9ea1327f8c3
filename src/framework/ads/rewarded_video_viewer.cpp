/*
 * Shows rewarded videos in three layers. showVideoRoute plays one or refuses with a toast;
 * showVideoAsync awaits that and then waits for the next video to load; showVideoAndLoadNextRoute
 * adds timing and an ImpressionInfo report, and can grant the reward on elapsed time. Within a
 * show, the callback hears the result before the next load is requested and before the viewer
 * turns inactive.
 */
#include "framework/ads/rewarded_video_viewer.h"

#include "core/callbacks/awaitable_callback.h"
#include "core/text/time_utils.h"
#include "core/text/translation.h"
#include "framework/ads/rewarded_video_manager.h"
#include "platform/base/log.h"

namespace {

RewardedVideoManager& manager() {
    return RewardedVideoManager::Instance();
}

} // namespace

void RewardedVideoViewer::showVideoAndLoadNextRoute(Parameters parameters,
                                                    CallbackSuccess callback) {
    callCallbackAfterAction(showWithTimeRule(std::move(parameters)), std::move(callback));
}

Task<bool> RewardedVideoViewer::showVideoAsync(Parameters parameters) {
    const bool isWatched =
        co_await whenCalled<bool>([&](auto done) { showVideoRoute(parameters, done); });
    // This wait follows a refused show as well, so the answer false can take up to maxLoadTime,
    // 6.5 seconds by default.
    co_await waitUntilFillRateInteractive();
    co_return isWatched;
}

void RewardedVideoViewer::showVideoRoute(Parameters parameters, CallbackSuccess callback) {
    if (manager().isReadyToShow()) {
        showReadyVideo(std::move(parameters), std::move(callback));
    } else {
        showNoVideoFillRateToast();
        callback(false);
    }
}

void RewardedVideoViewer::showNoVideoFillRateToast() {
    if (!manager().api()) {
        Log::error("RewardedVideo not enabled");
    } else if (IGameScene* scene = manager().api()->activeScene()) {
        scene->showToast(Translation::_("The video is not available now. Please try again later"));
    }
}

Task<void> RewardedVideoViewer::showReadyVideo(Parameters parameters, CallbackSuccess callback) {
    parameters.totalWatchedVideos = manager().getWatchedVideosQuantity() + 1;
    const bool isWatched =
        co_await play(&manager(), &manager().port(), manager().config().maxLoadTime,
                      [=](VideoAdAnalyticsEvent event) {
                          manager().config().logRewardedVideo(event, parameters);
                      });
    // Guarded so that a fault in the caller's callback cannot skip the next load or leave the
    // viewer marked active.
    Log::guard([&] { callback(isWatched); });
    manager().port().load();
    manager().checkVideoAvailability();
    Log::guard([this] { onVideoFinished.Invoke(); });
    isVideoActive_.setValue(false);
}

Task<bool> RewardedVideoViewer::showWithTimeRule(Parameters parameters) {
    // Read before the show, because afterwards readiness describes the next video. It also keeps a
    // refused request from earning the reward by time alone.
    const bool isAccepted = manager().isReadyToShow();
    const int64_t startTime = TimeUtilsMS::DeviceNow();
    if (isAccepted) {
        // showReadyVideo fills in only its own copy, so the count is set here too for the
        // ImpressionInfo report.
        parameters.totalWatchedVideos = manager().getWatchedVideosQuantity() + 1;
    }
    parameters.isSuccess = co_await showVideoAsync(parameters);

    // Division drops the fraction: 29999 ms counts as 29 and falls short of the limit, while 30000
    // ms reaches it.
    const int64_t seconds = (TimeUtilsMS::DeviceNow() - startTime) / TimeUtilsMS::seconds(1);
    parameters.timeHasPassedSeconds = static_cast<int>(seconds);
    // By now the wait for the next video is over, so this reports whether that one is ready.
    parameters.fillRate = manager().isReadyToShow();
    Log::guard([&] {
        manager().config().logRewardedVideo(VideoAdAnalyticsEvent::ImpressionInfo, parameters);
    });
    co_return parameters.isSuccess || (isAccepted && seconds >= SECONDS_DELAY_FOR_RV);
}

Task<void> RewardedVideoViewer::waitUntilFillRateInteractive() {
    if (!manager().api()) {
        co_return;
    }
    showLoadingIndicator(*manager().api(), true);
    co_await manager().port().waitUntilFillRateAsync(manager().config().maxLoadTime);
    showLoadingIndicator(*manager().api(), false);
    // Publishes the outcome at once instead of leaving it to the next poll, which may be ten
    // seconds away.
    manager().checkVideoAvailability();
}
