#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

class GameScene;
struct MiniRouteParams;

/// Opens the wheel, takes the price of each spin and grants its prize, and opens it again for as
/// long as spins remain.
namespace DailyBonusRoute {

/// The map's start route, which opens the wheel once a day.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// Calls back when the player closes the wheel, or has no spin left.
void startRoute(GameScene& scene, CallbackVoid callback = {});

} // namespace DailyBonusRoute
