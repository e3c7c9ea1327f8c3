#pragma once

#include "app/routes/route.h"

/// Asks the platform for the permission to notify, with no pop-up of the game's own.
namespace PushPermissionRoute {

void onLaunch();
void checkPushPermissions(const CallbackVoid& callback);

} // namespace PushPermissionRoute

namespace PushMiniRoute {

/// The map's start route. It leaves new players, and every fresh start, in peace.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace PushMiniRoute
