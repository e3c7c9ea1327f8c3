/*
 * Runs one visit to the store at a time, from opening it to a single answer for the caller.
 * `connect` ties the signals of each store that opens to a purchase or another window, and
 * `endOrReopen` then either finishes the visit or shows the store again with the stored
 * parameters. Removing ads, refreshing a sale and choosing chests do not end the visit.
 * `callCallback` is the common way out and makes the route ready for the next start.
 */
#include "popups/store/ui/game_store_route.h"

#include "analytics/analytics_manager.h"
#include "analytics/new_analytics_manager.h"
#include "board/offers/flash_sale_controller.h"
#include "economy/monetization/monetization_manager.h"
#include "economy/payments/ui/store_season_pass.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/patterns/provided.h"
#include "popups/store/build_bundle/build_bundle_manager.h"
#include "popups/store/ui/build_bundle/build_bundle_routes.h"
#include "popups/store/ui/buy_inner_product_route.h"
#include "popups/store/ui/game_store_pop_up.h"
#include "popups/store/ui/payment_route.h"

#include <fmt/core.h>

GameStoreRoute::GameStoreRoute(GameScene& scene) : scene_(&scene) {
    // Logged once for each route object. `startGameStoreRoute` logs each visit separately, and a
    // store that returns after a failed purchase is logged by neither.
    NewAnalyticsManager::Instance().logShopOpened(GameShopType::GameStore, std::nullopt);
}

void GameStoreRoute::startGameStoreRoute(Params args, const CurrentEvent& newCurrentEvent,
                                         CallbackSuccess callback) {
    // Tests and sets the flag in one step. The refused caller is answered through its own
    // callback, so the one stored for the running visit stays untouched.
    if (std::exchange(isOpen_, true)) {
        return callback(false);
    }
    callback_ = std::move(callback);
    params_ = std::move(args);
    currentEvent_ = newCurrentEvent;
    showChooseCoinsWindow();
    AnalyticsManager::Instance().logOpenGameStore(params_.referer, currentEvent_);
}

void GameStoreRoute::showChooseCoinsWindow() {
    // Also used to reopen, so the new store starts from the same shortage and section. A pop-up
    // that is dropped ends the visit too; otherwise `isOpen_` would stay true and refuse each
    // later start.
    GameStorePopUp::createPopUp(
        *scene_, {currentEvent_, params_.notEnoughType, params_.scrollTo, params_.mergeSceneType},
        {this, [this](GameStorePopUp& store) { connect(store); }},
        {this, [this] { callCallback(false); }});
}

void GameStoreRoute::connect(GameStorePopUp& store) {
    store.signalOnClose.AddListener(this, [this] { callCallback(false); });
    store.signalOnPurchaseClick.AddListener(
        this, [this](const GameStorePopUp::ReferrerInfo<PaymentProductId>& click) {
            makePurchase(click.purchase, click.referer);
        });
    store.signalOnInnerCoinsClick.AddListener(
        this, [this](const GameStorePopUp::ReferrerInfo<InnerProduct>& click) {
            makePurchaseForInnerProduct(click.purchase, click.referer);
        });
    store.signalOnBuyRemoveAdsClick.AddListener(
        this, [this](const PaymentProductId& id) { buyRemoveAds(id); });
    store.signalOnRefreshSaleButtonClick.AddListener(
        this,
        [this, &store](const Ref<FlashSaleControllerBase>& sale) { refreshSale(store, *sale); });
    store.signalOnBuildBundleClick.AddListener(this, [this] {
        // Asked again at the click, as the offer can run out while the store stands open.
        if (scene_ && BuildBundleManager::Instance().getCurrentOffer()) {
            ChooseBundleChestsPopUpRoute::startRoute(*scene_, [] {});
        }
    });
    store.signalOnBuyBuildBundleClick.AddListener(this, [] {
        if (BuildBundleManager::Instance().getCurrentOffer()) {
            BuildBundleMainPopUpRoute::buyRoyalBundle(nullptr);
        }
    });
    store.signalOnBuyBattlePassClick.AddListener(this, [this, &store](const PaymentProductId& id) {
        // Hidden here, because the Gold pass signals do not go through the store's `buy`, which
        // hides it for packs and bundles.
        store.hide();
        buyBattlePass(id);
    });
    store.signalOnBattlePassInfoClick.AddListener(this, [this, &store] {
        store.hide();
        showBattlePassInfo();
    });
}

// The id is taken by value, since the coroutine outlives the click that supplied it.
Task<void> GameStoreRoute::makePurchase(PaymentProductId id, RefererCategory referer) {
    endOrReopen(co_await scene_->paymentRoute().buy({id, {referer}, currentEvent_}));
}

Task<void> GameStoreRoute::makePurchaseForInnerProduct(InnerProduct product,
                                                       RefererCategory referer) {
    endOrReopen(co_await BuyInnerProductRoute::startBuyInnerProductRoute(product, {referer},
                                                                         currentEvent_));
}

Task<void> GameStoreRoute::buyRemoveAds(PaymentProductId id) {
    // The store stays open for this one, and with it the route: the caller hears when it closes.
    if (co_await scene_->paymentRoute().buy({id, {RefererCategory::DisableAds}, currentEvent_})) {
        MonetizationManager::Instance().refreshDisableAds();
        // Remembered until the visit ends: closing the store later calls `callCallback(false)`,
        // and the caller still hears true.
        hasBought_ = true;
    }
}

Task<void> GameStoreRoute::buyBattlePass(PaymentProductId id) {
    // Keeps the route alive until the payment has been answered.
    const Ref<GameStoreRoute> self(this);
    const std::optional<std::string> season = Provided<IStoreSeasonPass>::get().activeSeasonId();
    // The purchase is booked under the active season, with its id as the name too, or under the
    // store's own event when no season is active.
    const CurrentEvent event =
        season ? CurrentEvent{{.id = *season, .name = *season}} : currentEvent_;
    // A scene that is gone counts as not bought; `endOrReopen` then ends the visit, as it has
    // nowhere to reopen the store.
    const bool bought =
        scene_ && co_await scene_->paymentRoute().buy({id, {RefererCategory::BattlePass}, event});
    if (bought) {
        endWithBattlePass();
    } else {
        endOrReopen(false);
    }
}

void GameStoreRoute::showBattlePassInfo() {
    if (!scene_) {
        return callCallback(false);
    }
    // Closing the info without buying and having it dropped both lead back to the store.
    Provided<IStoreSeasonPass>::get().showInfo(
        *scene_, {this, [this](bool bought) { bought ? endWithBattlePass() : endOrReopen(false); }},
        {this, [this] { endOrReopen(false); }});
}

void GameStoreRoute::endWithBattlePass() {
    // The visit is closed and the caller answered before the season pop-up opens.
    callCallback(true);
    Provided<IStoreSeasonPass>::get().openMainPopUp();
}

void GameStoreRoute::refreshSale(GameStorePopUp& store, FlashSaleControllerBase& sale) {
    CrystalsManager& crystals = CrystalsManager::Instance();
    // Read before the refresh, so the player pays the price that was checked. At a price of 10, a
    // player with 8 crystals gets the toast, and one with 12 pays under the label `sale_renew:10`.
    const int price = sale.getRefreshSaleCrystalsPrice();
    if (!crystals.isEnoughCrystals(price)) {
        store.onNotEnoughCrystals();
    } else if (sale.refreshSale()) {
        crystals.subtractCrystals(fmt::format("sale_renew:{}", price), price,
                                  RefererCategory::RefreshSale, std::nullopt, currentEvent_);
    }
}

void GameStoreRoute::endOrReopen(bool bought) {
    if (bought || !scene_) {
        callCallback(bought);
    } else {
        showChooseCoinsWindow();
    }
}

void GameStoreRoute::callCallback(bool bought) {
    // The flag, the callback and `hasBought_` are all reset before the callback runs. It may
    // therefore start a new visit at once, without being refused and without its new state being
    // wiped afterwards.
    isOpen_ = false;
    std::exchange(callback_, {})(std::exchange(hasBought_, false) || bought);
}
