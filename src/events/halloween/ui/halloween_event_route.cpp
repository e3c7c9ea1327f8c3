/*
 * Decides which Halloween pop-up opens on the map and carries the candy bag from purchase to
 * grant. Both start routes pass through grantPaidCandyBag first, so a bag that is paid for but not
 * granted comes before any other pop-up, and they check the event and the scene again when it is
 * done. Each step must end by running its callback, since the caller waits for it; once() lets a
 * hide signal and a failed opening share one callback. The purchase path starts at the offer's buy
 * click and ends in the same grant.
 */
#include "events/halloween/ui/halloween_event_route.h"

#include "app/routes/route.h"
#include "app/scenes/game_scene.h"
#include "app/scenes/map_scene.h"
#include "economy/payments/product_id.h"
#include "events/halloween/halloween_event_manager.h"
#include "events/halloween/ui/halloween_event_button.h"
#include "events/halloween/ui/halloween_pop_ups.h"
#include "platform/base/log.h"
#include "popups/store/ui/payment_route.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

#include <memory>

namespace {

HalloweenEventManager& event() {
    return HalloweenEventManager::Instance();
}

/// The callback of a step that several signals may end: only the first counts.
CallbackVoid once(CallbackVoid callback) {
    // The shared pointer makes all copies of the returned callback use one pending call, so
    // whichever copy runs first uses it up for the others.
    auto pending = std::make_shared<CallbackVoid>(std::move(callback));
    return [pending] {
        if (*pending) {
            // The callback is moved out and cleared before it runs, so a signal that fires again
            // from inside the call finds nothing to run.
            const CallbackVoid call = std::move(*pending);
            *pending = {};
            call();
        }
    };
}

// Compares addresses: true only when the given scene is itself the active map.
bool isMap(const GameScene& scene) {
    const MapScene* map = MapScene::active();
    return map && map == &scene;
}

} // namespace

// The gift

void HalloweenBonusGiftRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                        CallbackVoid callback) {
    if (!isMap(scene)) {
        return callback();
    }
    // The gift may stay open for long, so the scene is held weakly and checked on return, while
    // the parameters are kept alive by a strong reference.
    const Weak<GameScene> map(&scene);
    const Ref<MiniRouteParams> params(&args);
    HalloweenEventRoute::grantPaidCandyBag(scene, [map, params, callback] {
        HalloweenEventManager& manager = event();
        if (!map || !map->isActiveScene() || !manager.isHalloweenEventActive() ||
            manager.isInitialRewardObtained() || !params->canShowPopup()) {
            return callback();
        }
        // Counted before the pop-up opens, so the shared parameters already include it when
        // canShowPopup is asked again.
        ++params->shownPopupsCount;
        showPopup(*map, std::nullopt, callback);
    });
}

void HalloweenBonusGiftRoute::showPopup(GameScene& scene, std::optional<TransactionItems> rewards,
                                        CallbackVoid callback) {
    // An empty callback becomes one that does nothing, so `done` can be called without a check. It
    // is given both to signalOnHide and to the failed opening.
    const CallbackVoid done = once(callback ? std::move(callback) : CallbackVoid([] {}));
    HalloweenBonusGiftPopup::createPopUp(
        scene,
        [done](HalloweenBonusGiftPopup& popUp) { popUp.signalOnHide.AddListener(&popUp, done); },
        std::move(rewards), done);
}

// The event

void HalloweenEventRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                    CallbackVoid callback) {
    MapScene* map = MapScene::active();
    if (!isMap(scene) || !map) {
        return callback();
    }
    const Ref<MiniRouteParams> params(&args);
    grantPaidCandyBag(scene, [map = Weak<MapScene>(map), params, callback] {
        if (!map || !event().isHalloweenEventActive()) {
            return callback();
        }
        // The sticker comes before the canShowPopup check, so it appears even on a visit that may
        // show no more pop-ups.
        HalloweenEventButton::createOrRefresh(*map);
        if (!params->canShowPopup()) {
            return callback();
        }
        ++params->shownPopupsCount;
        openPopUp(callback, false);
    });
}

void HalloweenEventRoute::openPopUp(CallbackVoid callback, bool forceOpenPopup) {
    HalloweenEventManager& manager = event();
    const CallbackVoid done = once(callback ? std::move(callback) : CallbackVoid([] {}));
    // The order of the checks matters: a granted bag ends the route even with forceOpenPopup, and
    // once every stage is collected the offer replaces the event pop-up. A click on the sticker
    // forces the pop-up; the start route passes false and relies on the first showing or on
    // waiting rewards.
    if (manager.isCandyBagOfferObtained()) {
        return done();
    }
    if (manager.allRewardsObtained()) {
        CandyBagOfferPopUp::showPopUp(
            [done](CandyBagOfferPopUp& popUp) {
                popUp.signalOnBuyClick.AddListener(&popUp,
                                                   [&popUp] { onBuyCandyBagPopUpClick(popUp); });
                popUp.signalOnHide.AddListener(&popUp, done);
            },
            done);
        return;
    }
    if (!manager.candyBagPopupShowed || manager.havePendingRewards() || forceOpenPopup) {
        manager.candyBagPopupShowed = true;
        CandyBagPopUp::createPopUp([done](CandyBagPopUp& popUp) { popUp.init(done); }, done);
        return;
    }
    done();
}

void HalloweenEventRoute::openOfferPopup(CallbackVoid callback) {
    if (event().isCandyBagOfferObtained()) {
        return callback();
    }
    CandyBagOfferPopUp::showPopUp(
        [](CandyBagOfferPopUp& popUp) {
            popUp.signalOnBuyClick.AddListener(&popUp,
                                               [&popUp] { onBuyCandyBagPopUpClick(popUp); });
        },
        {});
}

void HalloweenEventRoute::onBuyCandyBagPopUpClick(CandyBagOfferPopUp& offerPopUp) {
    GameScene* scene = GameScene::activeScene();
    // A tap during the hide animation, or after the bag was granted, must not start another
    // payment.
    if (!scene || offerPopUp.hideStarted() || event().isCandyBagOfferObtained()) {
        return;
    }
    PaymentRoute::Params params(ProductId::HalloweenCandyBagOffer,
                                {.referer = RefererCategory::HalloweenEvent, .refererId = ""},
                                event().eventInfo());
    // Payment ends at an unknown time, when the pop-up or the scene may be gone, so both are held
    // weakly and checked separately.
    const Weak<CandyBagOfferPopUp> offer(&offerPopUp);
    const Weak<GameScene> remembered(scene);
    scene->paymentRoute().startPaymentRoute(std::move(params), [offer, remembered](bool bought) {
        if (!bought) {
            Log::warning("Something went wrong");
            return;
        }
        if (offer) {
            offer->hide();
        }
        if (!remembered) {
            return;
        }
        // The board takes the event's bags away once every stage is granted.
        const bool onBoard = !isMap(*remembered);
        // onBoard is captured as a value, because the scene it was read from may no longer exist
        // when the gift closes. The board is reopened only if the player has not gone to the map
        // meanwhile.
        grantPaidCandyBag(*remembered, [onBoard] {
            if (onBoard && GameScene::activeScene() && !MapScene::active()) {
                TaskControllerExtensions::openMergeLevelScene(*TaskManager::Instance().mainTasks());
            }
        });
    });
}

void HalloweenEventRoute::grantPaidCandyBag(GameScene& scene, CallbackVoid callback) {
    // A purchase whose record arrives later, or that the store confirms at a later start, is
    // granted by the next visit of the map.
    std::optional<TransactionItems> rewards = event().getCandyBagOfferReward();
    // No reward waiting is the usual case, and the callback then runs at once, so the start routes
    // go on without a pop-up.
    if (!rewards) {
        return callback();
    }
    HalloweenBonusGiftRoute::showPopup(scene, std::move(rewards), std::move(callback));
}
