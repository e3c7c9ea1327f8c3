/*
 * Finishes pending subscriptions for the map's start, and restores purchases on request and shows
 * how many were found.
 */
#include "social/ui/subscriptions_route.h"

#include "app/scenes/game_scene.h"
#include "platform/base/log.h"
#include "popups/ui/message_designs.h"
#include "services/store/payment_provider.h"
#include "services/store/subscriptions_core_manager.h"

namespace {

Task<void> processPendingSubscriptions(CallbackVoid callback) {
    co_await SubscriptionsCoreManager::Instance().processPendingSubscriptions();
    callback();
}

/// What the store has restored: the subscriptions that hold a receipt and the purchases that wait.
int foundPurchases() {
    const PaymentProvider& store = PaymentProvider::Instance();
    int found = static_cast<int>(store.pendingProducts().size());
    for (const auto& [id, subscription] : store.subscriptions()) {
        // Adds 1 or 0. With 2 pending products and 3 subscriptions, one of them with a receipt,
        // the result is 3.
        found += subscription->nativeProduct && subscription->nativeProduct->getReceipt();
    }
    return found;
}

} // namespace

void SubscriptionsRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    processPendingSubscriptions(std::move(callback));
}

Task<void> SubscriptionsRoute::restorePurchases() {
    // The Ref holds the scene through the wait, so the overlay is hidden where it was shown.
    const Ref<GameScene> scene = GameScene::activeScene();
    scene->loading().show();
    bool isAnswered = false;
    try {
        isAnswered = co_await SubscriptionsCoreManager::Instance().restorePurchases();
    } catch (...) {
        // A failure leaves isAnswered false, and the pop-up below still opens with it.
        Log::currentException();
    }
    scene->loading().hide();
    RestorePurchasesPopUp::create(*scene, isAnswered, foundPurchases());
}
