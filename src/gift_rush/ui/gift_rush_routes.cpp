/*
 * Runs Gift Rush on the map: starts or finishes the event, opens its pop-up and pays out the
 * claimed gift. The mini route settles the event's state first and then hands over to the pop-up
 * route, which decides from flags shared by the whole process whether to open. Once the pop-up is
 * up, its signals drive the route: a press leads to a claim, and hiding leads to the callback.
 * GiftRushEventManager holds the ladder, so the claim asks it for the current step rather than
 * keeping one here.
 */
#include "gift_rush/ui/gift_rush_routes.h"

#include "app/routes/route.h"
#include "app/scenes/game_scene.h"
#include "core/text/translation.h"
#include "core/util/process_wide.h"
#include "economy/ads/video_ads.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/ui/gift_rush_main_pop_up.h"
#include "popups/store/ui/payment_route.h"

namespace {

using Type = GiftRushOfferPurchaseType;

GiftRushEventManager& rush() {
    return GiftRushEventManager::Instance();
}

/// For the whole process.
struct GiftRushPopUpHistory {
    bool showedAfterLaunch = false;
    bool popUpShown = false;
};

} // namespace

// An active event that has just been finished shows nothing, and neither does an inactive one that
// cannot start yet. The callback is called here on those paths and otherwise moves into the pop-up
// route.
void GiftRushEventRoute::miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback) {
    if (args.currentSceneType == MergeSceneType::Zovorozev) {
        return callback();
    }
    GiftRushEventManager& manager = rush();
    if (manager.isEventActive()) {
        if (manager.tryToFinishEvent()) {
            return callback();
        }
    } else if (!manager.tryToStartEvent()) {
        return callback();
    }
    GiftRushMainPopUpRoute::startRoute(scene, std::move(callback), false);
}

void GiftRushMainPopUpRoute::startRoute(GameScene& scene, CallbackVoid callback, bool forced) {
    makeRef<GiftRushMainPopUpRoute>(scene, std::move(callback), forced)->openPopUp();
    // Set after openPopUp() on purpose: the first unforced request must still read false and be
    // turned away.
    processWide<GiftRushPopUpHistory>().showedAfterLaunch = true;
}

// Unforced requests in one process go: first refused, second shown, third refused. A forced
// opening sets both flags, so later unforced requests are refused.
bool GiftRushMainPopUpRoute::canShowPopUp() const {
    const GiftRushPopUpHistory& history = processWide<GiftRushPopUpHistory>();
    return forcedOpenPopUp_ || (history.showedAfterLaunch && !history.popUpShown);
}

void GiftRushMainPopUpRoute::openPopUp() {
    if (!canShowPopUp() || !scene_) {
        return callCallback();
    }
    processWide<GiftRushPopUpHistory>().popUpShown = true;
    GiftRushMainPopUp::createPopUp(
        {this, [this](GiftRushMainPopUp& popUp) { onPopUpOpened(popUp); }},
        {this, [this] { callCallback(); }});
}

void GiftRushMainPopUpRoute::onPopUpOpened(GiftRushMainPopUp& popUp) {
    // The listener lives in the pop-up's own signal, so a strong reference there would keep the
    // pop-up alive through itself.
    const Weak<GiftRushMainPopUp> shown(&popUp);
    popUp.signalOnHide.AddListener(&popUp, {this, [this] { callCallback(); }});
    popUp.signalOnTimeUp.AddListener(&popUp, [shown] {
        if (shown) {
            shown->hide();
        }
    });
    popUp.onCollectRewardButtonClick.AddListener(&popUp,
                                                 {this, [this](int index) { claim(index); }});
}

void GiftRushMainPopUpRoute::claim(int index) {
    GiftRushEventManager& manager = rush();
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        return;
    }
    // The rows of the next two gifts carry other indices, so a press on one of them ends in the
    // toast.
    if (!manager.isCurrentIndex(index)) {
        return scene->showToast(Translation::_("Use the previous offer to unlock"));
    }
    switch (manager.getOfferTypeByIndex(index)) {
    case Type::Free:
        // The gift is granted while its index is still the current one, and the ladder moves
        // afterwards.
        manager.applyBenefit(index);
        manager.goToNextStep();
        break;
    case Type::RewardedVideo:
        RewardedVideoViewer::Instance().showVideoAndLoadNextRoute(
            GameRewardedVideo::createReferer(VideoAdReferrer::GiftRushEvent, "giftRushVideoRow", 1,
                                             manager.eventInfo()),
            [index](bool watched) {
                // The event may have ended while the video played.
                if (watched && rush().isEventActive() && rush().isCurrentIndex(index)) {
                    rush().applyBenefit(index);
                    rush().goToNextStep();
                }
            });
        break;
    case Type::RealMoney:
        // Without a product for this step nothing is bought and the ladder stays where it is.
        if (const std::optional<PaymentProductId> product =
                manager.getRewardPaymentProductId(index)) {
            // The granted purchase moves the ladder on, in the manager, however it ends here.
            scene->paymentRoute().startPaymentRoute(
                {*product,
                 {.referer = RefererCategory::GiftRush, .refererId = "giftRushRealMoney"},
                 manager.eventInfo()},
                [](bool) {});
        }
        break;
    }
}

void GiftRushMainPopUpRoute::callCallback() {
    // The member is emptied before the call, so a second ending, or one caused by the callback
    // itself, finds nothing to run.
    if (CallbackVoid callback = std::exchange(callback_, {})) {
        callback();
    }
}
