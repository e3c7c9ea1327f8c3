#include "social/ui/subscriptions_route.h"

#include "app/scenes/game_scene.h"
#include "platform/base/log.h"
#include "services/store/subscriptions_core_manager.h"

namespace {

Task<void> processPendingSubscriptions(CallbackVoid callback) {
    co_await SubscriptionsCoreManager::Instance().processPendingSubscriptions();
    callback();
}

} // namespace

void SubscriptionsRoute::miniRoute(GameScene&, MiniRouteParams&, CallbackVoid callback) {
    processPendingSubscriptions(std::move(callback));
}

Task<void> SubscriptionsRoute::restorePurchases() {
    const Ref<LoadingOverlay> loading = &GameScene::activeScene()->loading();
    loading->show();
    try {
        co_await SubscriptionsCoreManager::Instance().restorePurchases();
    } catch (...) {
        Log::currentException();
    }
    loading->hide();
}
