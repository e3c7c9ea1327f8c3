#pragma once

#include "app/routes/route.h"
#include "app/support/community_page.h"

/// Asks the player once, on the map, to like the game's page on the social network.
namespace LikeMiniRoute {

inline constexpr int MIN_LEVEL = 16;
inline constexpr int MAX_LEVEL = 49;

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
bool isTimeToShow(const MiniRouteParams& args);
void startLikeRoute(GameScene& scene, CallbackVoid callback);

} // namespace LikeMiniRoute
