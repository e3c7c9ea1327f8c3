/*
 * Runs the Fashion bundle pop-ups as routes and carries out the purchase. A route's static start
 * makes the object and stores the scene weakly; performFirstAction opens the pop-up and ties its
 * close signal to the route's end. The main route can hand over to the chooser, passing on its own
 * end as the callback. Both the chooser and the main pop-up buy through buyRoyalBundle, which
 * reads the bundle from BuildBundleManager rather than from the pop-up.
 */
#include "popups/store/ui/build_bundle/build_bundle_routes.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/pop_up.h"
#include "economy/payments/payments_manager.h"
#include "framework/patterns/provided.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "popups/store/ui/build_bundle/build_bundle_pop_ups.h"
#include "popups/store/ui/store_lessons.h"

// Checked and set by miniRoute; startRoute opens the pop-up whatever its value.
bool BuildBundleMainPopUpRoute::isPopUpShownOnStart = false;

namespace {

/// A route that buys ends when the purchase has ended, whatever its outcome.
Task<void> buyThenEnd(Ref<PopUp> popUp, CallbackVoid end) {
    co_await BuildBundleMainPopUpRoute::buyRoyalBundle(std::move(popUp));
    end();
}

} // namespace

void ChooseBundleChestsPopUpRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    const auto route = makeRef<ChooseBundleChestsPopUpRoute>();
    route->activeScene_ = &scene;
    route->start(std::move(callback));
}

void ChooseBundleChestsPopUpRoute::startInfoRoute(GameScene& scene, CallbackVoid callback) {
    const auto route = makeRef<ChooseBundleChestsPopUpRoute>();
    route->activeScene_ = &scene;
    route->isInfo_ = true;
    route->start(std::move(callback));
}

void ChooseBundleChestsPopUpRoute::performFirstAction() {
    // The closures below copy this reference, which keeps the route alive while the pop-up holds
    // them.
    const Ref<ChooseBundleChestsPopUpRoute> self(this);
    GameScene* scene = activeScene_.get();
    // The scene is held weakly and may be gone by now; the callback still runs, so the caller is
    // not left waiting.
    if (!scene) {
        callCallback();
        return;
    }
    const auto end = [self] { self->callCallback(); };
    if (isInfo_) {
        BuildBundleInfoPopUp::createPopUp(
            *scene,
            [end](BuildBundleInfoPopUp& popUp) { popUp.signalOnClose.AddListener(&popUp, end); },
            end);
        return;
    }
    ChooseBundleChestsPopUp::createPopUp(
        *scene,
        [end](ChooseBundleChestsPopUp& popUp) {
            popUp.signalOnClose.AddListener(&popUp, end);
            popUp.signalOnBuyButtonClick.AddListener(
                &popUp, [&popUp, end] { buyThenEnd(Ref<PopUp>(&popUp), end); });
        },
        end);
}

void BuildBundleMainPopUpRoute::startRoute(GameScene& scene, CallbackVoid callback) {
    const auto route = makeRef<BuildBundleMainPopUpRoute>();
    route->activeScene_ = &scene;
    route->start(std::move(callback));
}

void BuildBundleMainPopUpRoute::miniRoute(GameScene& scene, MiniRouteParams& args,
                                          CallbackVoid callback) {
    BuildBundleManager& manager = BuildBundleManager::Instance();
    // A step refused for lack of an offer, for example, calls back at once and leaves the flag
    // unset, so a later run in the same process can still show the pop-up.
    if (isPopUpShownOnStart || !BuildBundleManager::isFeatureActive() ||
        !manager.getCurrentOffer() || !args.canShowPopup() ||
        !Provided<IStoreLessons>::get().isRoyalBundleFinished()) {
        callback();
        return;
    }
    isPopUpShownOnStart = true;
    ++args.shownPopupsCount;
    // Cleared before the pop-up opens, since its init reads the bundle and the offer from the
    // manager.
    manager.resetBundleParameters();
    manager.resetCurrentOffer();
    startRoute(scene, std::move(callback));
}

void BuildBundleMainPopUpRoute::performFirstAction() {
    const Ref<BuildBundleMainPopUpRoute> self(this);
    GameScene* scene = activeScene_.get();
    if (!scene) {
        callCallback();
        return;
    }
    const auto end = [self] { self->callCallback(); };
    BuildBundleMainPopUp::createPopUp(
        *scene,
        [self, end](BuildBundleMainPopUp& popUp) {
            popUp.signalOnClose.AddListener(&popUp, end);
            popUp.signalOnSlotClick.AddListener(&popUp, [self, &popUp, end] {
                popUp.hide();
                // The scene is looked up again at the tap, because it may have gone since the
                // pop-up opened.
                if (GameScene* active = self->activeScene_.get()) {
                    ChooseBundleChestsPopUpRoute::startRoute(*active, end);
                } else {
                    end();
                }
            });
            popUp.signalOnBuyClick.AddListener(&popUp, [&popUp, end] {
                if (BuildBundleManager::Instance().buildBundleParameters().value().benefit) {
                    buyThenEnd(Ref<PopUp>(&popUp), end);
                }
            });
        },
        end);
}

Task<void> BuildBundleMainPopUpRoute::buyRoyalBundle(Ref<PopUp> popUp) {
    BuildBundleManager& manager = BuildBundleManager::Instance();
    const BuildBundleParams bundle = manager.buildBundleParameters().value();
    const DailyOffer* offer = manager.getCurrentOffer();
    // All three are needed: the benefit, an offer and its product. If one is missing, this returns
    // before the pop-up is hidden.
    if (!bundle.benefit || !offer || !offer->productId) {
        co_return;
    }
    if (popUp) {
        popUp->hide();
    }
    PaymentParams params{.referer = RefererCategory::RoyalBundle,
                         .benefitReplacement = bundle.benefit,
                         .extraId = offer->productId->childProductId};
    const bool bought =
        co_await Provided<IPaymentScreens>::get().buy(*offer->productId, std::move(params), {});
    // After a purchase that did not go through, the chosen chests stay in the manager for another
    // try.
    if (bought) {
        // The server has counted the purchase with its grant.
        BuildBundleManager::Instance().resetBundleParameters();
    }
}
