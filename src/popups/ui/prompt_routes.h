#pragma once

#include "app/routes/route.h"

/// Asks the player to rate the game, ever more rarely.
namespace RateMiniRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
void startRateRoute(GameScene& scene, CallbackVoid callback);
/// Whether a player of that level is due to be asked at that launch.
bool isTimeToShow(int level, int launch);

} // namespace RateMiniRoute

/// Sends the player to the store when the backend demands a newer game.
namespace UpdateGameRoute {

void startRoute(CallbackVoid callback);
/// Shows nothing: only authentication knows of updates.
void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace UpdateGameRoute

namespace ResetProgressRoute {

/// Asks, and calls back only if the progress stays: otherwise the game reloads.
void startResetProgressRoute(GameScene& scene, CallbackVoid callback);

} // namespace ResetProgressRoute

/// Tells the player, once, that the settings were lost with their file and the progress was not.
namespace SettingsResetRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace SettingsResetRoute

/// Tells the player, once, that the progress went back to a copy, or was lost, with its file.
namespace ProgressLossRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace ProgressLossRoute

/// Tells the player, once, that unsent progress was found damaged and left out.
namespace DamagedActionsRoute {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace DamagedActionsRoute
