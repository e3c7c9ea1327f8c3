/*
 * Shows an interstitial if a scene is active, a video is ready and no lesson runs, and may then
 * start the route that offers to remove the ads. The route adapters wrap the same call and run
 * their callback even when it throws, so the routes behind them go on.
 */
#include "popups/ui/interstitial_viewer.h"

#include "app/scenes/game_scene.h"
#include "economy/ads/video_ads.h"
#include "economy/monetization/monetization_manager.h"
#include "framework/ads/interstitial_video_manager.h"
#include "framework/ads/interstitial_video_viewer.h"
#include "framework/patterns/provided.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/log.h"
#include "popups/store/ui/turn_off_ads_route.h"
#include "popups/ui/pop_up_lessons.h"

namespace InterstitialViewer {
namespace {

int periodToShowPopUp() {
    return RemoteConfig::getInt("interstitials", "disableAdsOfferImpressions", 20);
}

bool isTutorialActive() {
    return Provided<IPopUpLessons>::get().isLessonActive();
}

Task<void> showInterstitialRoute(VideoAdReferrer placement, CurrentEvent currentEvent) {
    // Held by a Ref across the wait, so hide reaches the overlay that was shown even if another
    // scene is active by then.
    const Ref<LoadingOverlay> loading = &GameScene::activeScene()->loading();
    loading->show();
    const bool wasShown = co_await InterstitialVideoViewer::Instance().showVideoRouteAsync(
        GameInterstitialVideo::createReferer(placement, currentEvent));
    loading->hide();
    MonetizationManager::Instance().refreshDisableAds();
    // The lesson is tested again, as one may have begun during the video.
    if (wasShown && allowDisableAdsPurchase() && !isTutorialActive()) {
        co_await TurnOffAdsRoute::startRoute();
    }
}

Task<void> miniRouteAsync(VideoAdReferrer placement, CurrentEvent event, CallbackVoid callback) {
    try {
        co_await showInterstitial(placement, event);
    } catch (...) {
        // The routes after this one are owed their turn.
        Log::currentException();
    }
    callback();
}

} // namespace

Task<void> showInterstitial(VideoAdReferrer placement, CurrentEvent currentEvent) {
    if (!GameScene::activeScene() || !InterstitialVideoManager::Instance().isReadyToShow() ||
        isTutorialActive()) {
        return completedTask();
    }
    return showInterstitialRoute(placement, std::move(currentEvent));
}

MiniRoute miniRoute(VideoAdReferrer placement) {
    return [placement](GameScene& scene, MiniRouteParams&, CallbackVoid callback) {
        miniRouteAsync(placement, scene.getEventInfo(), std::move(callback));
    };
}

Route inGameRoute(VideoAdReferrer placement) {
    return [placement](GameScene& scene, CallbackVoid callback) {
        miniRouteAsync(placement, scene.getEventInfo(), std::move(callback));
    };
}

bool allowDisableAdsPurchase() {
    if (!TurnOffAdsRoute::canDisableAds()) {
        return false;
    }
    const int watched = InterstitialVideoManager::Instance().getWatchedVideosQuantity();
    const int period = periodToShowPopUp();
    // With a period of 20 the offer follows the 20th and 40th video, while after the 21st the
    // remainder is 1 and only the sale can allow it. A period of 0 avoids the division and leaves
    // the count itself, so any positive count depends on the sale.
    const int remainder = period == 0 ? watched : watched % period;
    return remainder == 0 || MonetizationManager::Instance().allowDisableAdsSalePurchase();
}

} // namespace InterstitialViewer
