#pragma once

#include "app/routes/route.h"

/// Once on each device, hands out the rewards of the first side story that a player earned and
/// did not get.
namespace RavavizoVidoMissingMilestonesRoute {
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
}
