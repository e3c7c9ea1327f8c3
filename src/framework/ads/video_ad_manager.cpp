/*
 * Polls the port to learn whether this player can be shown a video, and keeps the impression count
 * in TesselAnalytics. start stores the api, updates the status and launches a loop that waits one
 * second while empty or ten while filled, plus whatever afterPoll adds.
 */
#include "framework/ads/video_ad_manager.h"

#include "core/loading/loading_task_v2.h"
#include "framework/bootstrap/tessel_analytics.h"
#include "platform/base/main_loop.h"

int VideoAdManager::getWatchedVideosQuantity() const {
    return TesselAnalytics::Instance().getIntDataKey(keyWatched_);
}

void VideoAdManager::saveImpression() {
    wasShownInSession_.setValue(true);
    TesselAnalytics::Instance().setDataKey(keyWatched_, getWatchedVideosQuantity() + 1);
}

void VideoAdManager::checkVideoAvailability() {
    if (!api_) {
        return;
    }
    // Read before the status update, so a port switched on by this call counts from the next
    // check, whereas permission gained in it counts immediately.
    const bool fillRate = port().canShow();
    if (!isVideoAvailable_.value()) {
        updateVideoStatus();
    }
    isVideoAvailable_.setValue(fillRate && isVideoEnabled_);
}

void VideoAdManager::start(Ref<ITesselGameApi> api) {
    // Set first, because updateVideoStatus does nothing while the api is null and the loop uses
    // the port at once.
    api_ = std::move(api);
    updateVideoStatus();
    poll(getCancellationToken(api_->context()));
}

void VideoAdManager::updateVideoStatus() {
    if (api_) {
        // Once true, the player check is no longer called.
        isVideoEnabled_ = isVideoEnabled_ || canShowVideoForPlayer();
        applyPreloadPolicy();
    }
}

Ref<ILoadingTaskV2> VideoAdManager::preloadTask(std::string listId, std::string statusTaskId,
                                                IVideoAdsPort* port, bool manualInit) {
    // The status comes first: the network starts and loads only while it is switched on.
    LoadingTasks tasks{LoadingTaskV2::create(statusTaskId, this, [this] { updateVideoStatus(); })};
    // Manual init leaves out only the network's start; the load task is still added.
    if (port && !manualInit) {
        tasks.push_back(port->getInitLoadingTask());
    }
    if (port) {
        tasks.push_back(port->getLoadLoadingTask());
    }
    return LoadingTaskV2::create(listId, tasks);
}

Task<void> VideoAdManager::poll(CancellationToken token) {
    while (!token.isCancelled()) {
        checkVideoAvailability();
        co_await delayMs(port().canShow() ? POLL_WHEN_FILLED_MS : POLL_WHEN_EMPTY_MS, token);
        co_await afterPoll();
    }
}
