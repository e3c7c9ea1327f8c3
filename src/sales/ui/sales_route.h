#pragma once

#include "app/routes/route.h"
#include "app/scenes/sale_scene.h"
#include "platform/base/task.h"
#include "sales/sale_manager.h"

class SaleIcon;

/// Shows the running sales when the map opens, and starts a sale of a kind or an id from game code
/// and shows it at once.
namespace SalesRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// Plays the running sales once nothing else holds the scene's routes back, as after a pop-up.
void planOnScene(GameScene& scene);

/// Only on a scene that shows sales; calls back when the sale's route has ended, or at once.
void tryToStartConcreteSale(SaleType type, bool forceShowPopup, CallbackVoid callback);
Task<void> tryToStartConcreteSaleAsync(SaleType type, bool forceShowPopup);
void startConcreteSale(std::string_view saleId, bool forceShowPopup, bool ignoreSalesConditions,
                       CallbackVoid callback);
/// The kind's own condition alone; false for a kind that is not registered.
bool canStartSale(std::string_view saleId);

} // namespace SalesRoute
