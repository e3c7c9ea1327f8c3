/*
 * Answers through a callback or a task whether a sum is at hand. Crystals and tickets share one
 * path through the store, while coins have their own that ends in a toast or a help pop-up. The
 * async forms wrap the callback forms, so their task completes when the callback is called.
 * Nothing here spends the currency.
 */
#include "popups/store/ui/ensure_enough_routes.h"

#include "app/scenes/game_scene.h"
#include "core/text/translation.h"
#include "economy/wallet/wallet_managers.h"
#include "popups/store/ui/game_store_route.h"
#include "popups/ui/how_to_play_pop_up.h"

namespace {

using NotEnough = GameStoreRoute::NotEnoughCurrencyType;

// Every currency other than Tickets is looked up as crystals.
bool holds(NotEnough currency, int quantity) {
    return currency == NotEnough::Tickets ? TicketsManager::Instance().isEnoughTickets(quantity)
                                          : CrystalsManager::Instance().isEnoughCrystals(quantity);
}

void ensureThroughStore(NotEnough currency, int quantity, const PurchaseReferer& referer,
                        const CurrentEvent& currentEvent, MergeSceneType store,
                        CallbackSuccess callback) {
    if (holds(currency, quantity)) {
        // With enough at hand the callback runs before this function returns, so callers must be
        // ready for an immediate answer.
        return callback(true);
    }
    GameScene::activeScene()->gameStoreRoute().startGameStoreRoute(
        {referer.referer, referer.refererId, currency, StoreSection::None, store}, currentEvent,
        [=](bool bought) { callback(bought && holds(currency, quantity)); });
}

} // namespace

namespace EnsureEnoughCoinsRoute {

bool isEnoughCoins(int quantity) {
    return CoinsManager::Instance().isEnoughCoins(quantity);
}

// The referer and the event are unused, as no store is opened. Once coins are short, the answer is
// false whichever action is chosen.
void ensureEnough(int quantity, const PurchaseReferer&, const CurrentEvent&,
                  OnNotEnoughCoinsAction onNotEnoughAction, CallbackSuccess callback) {
    if (isEnoughCoins(quantity)) {
        return callback(true);
    }
    if (onNotEnoughAction == OnNotEnoughCoinsAction::Toast) {
        showNotEnoughCoinsToast();
        return callback(false);
    }
    const bool forDecor = onNotEnoughAction == OnNotEnoughCoinsAction::HowToBuyDecor;
    // The answer is handed to the pop-up as its callback, so unlike the toast it does not come
    // from this function directly.
    HowToPlayPopUp::create(
        *GameScene::activeScene(), [callback] { callback(false); },
        forDecor ? HowToPlayLayout::EpisodeDecor : HowToPlayLayout::Normal);
}

Task<bool> ensureEnoughAsync(int quantity, PurchaseReferer referer, CurrentEvent currentEvent,
                             OnNotEnoughCoinsAction onNotEnoughAction) {
    return whenCalled<bool>([&](const auto& answer) {
        ensureEnough(quantity, referer, currentEvent, onNotEnoughAction, answer);
    });
}

void showNotEnoughCoinsToast() {
    GameScene::activeScene()->showToast(Translation::_("You need more money!"));
}

} // namespace EnsureEnoughCoinsRoute

namespace EnsureEnoughCrystalsRoute {

bool isEnoughCrystals(int quantity) {
    return holds(NotEnough::Crystals, quantity);
}

void ensureEnough(int quantity, const PurchaseReferer& referer, const CurrentEvent& currentEvent,
                  CallbackSuccess callback) {
    const GameScene* scene = GameScene::activeScene();
    ensureThroughStore(NotEnough::Crystals, quantity, referer, currentEvent,
                       scene ? scene->mergeSceneType() : MergeSceneType::Default,
                       std::move(callback));
}

Task<bool> ensureEnoughAsync(int quantity, PurchaseReferer referer, CurrentEvent currentEvent) {
    return whenCalled<bool>([&](const auto& answer) {
        // Calls the shared path directly instead of ensureEnough, which would pick the store by
        // the active scene.
        ensureThroughStore(NotEnough::Crystals, quantity, referer, currentEvent,
                           MergeSceneType::Default, answer);
    });
}

} // namespace EnsureEnoughCrystalsRoute

namespace EnsureEnoughTicketsRoute {

void ensureEnough(int quantity, const PurchaseReferer& referer, const CurrentEvent& currentEvent,
                  CallbackSuccess callback) {
    ensureThroughStore(NotEnough::Tickets, quantity, referer, currentEvent, MergeSceneType::Default,
                       std::move(callback));
}

Task<bool> ensureEnoughAsync(int quantity, PurchaseReferer referer, CurrentEvent currentEvent) {
    return whenCalled<bool>(
        [&](const auto& answer) { ensureEnough(quantity, referer, currentEvent, answer); });
}

} // namespace EnsureEnoughTicketsRoute
