#pragma once

#include "app/scenes/in_game_event_info.h"
#include "core/callbacks/callbacks.h"
#include "economy/boosters/booster.h"
#include "economy/referer.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

class GameScene;

namespace OpenBoosterInfoRoute {

/// Explains the booster, and calls back when the player closes that.
void startRoute(GameScene& scene, Booster booster, CallbackVoid callback = {});

} // namespace OpenBoosterInfoRoute

namespace BuyBoosterRoute {

/// Offers the booster on the active scene until it is bought or declined, and tells which.
Task<bool> startBuyBooster(Booster booster, PurchaseReferer referer, CurrentEvent currentEvent);

} // namespace BuyBoosterRoute
