#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

class GameScene;

/// Gives every feature its turn to show something when the map has opened.
namespace MapStartRoutes {

/// Of the pop-ups that the steps count, the first run in a process shows at most this many.
inline constexpr int MAX_POPUPS_ON_FRESH_START = 3;

/// The start routes and then the in-game routes; none while server time is invalid.
void showStartRoutes(GameScene& scene, CallbackVoid callback = {});
/// What must be settled before the player goes on, such as purchases that were not shown.
void showInGameRoutes(GameScene& scene, CallbackVoid callback);

} // namespace MapStartRoutes
