#pragma once

#include "app/routes/route.h"
#include "platform/base/task.h"

/// Where the screens meet the store's subscriptions.
namespace SubscriptionsRoute {

/// The map's start route that finishes the subscriptions which are pending at the store.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// Under the active scene's spinner.
Task<void> restorePurchases();

} // namespace SubscriptionsRoute
