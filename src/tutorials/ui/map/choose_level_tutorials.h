#pragma once

#include "core/callbacks/callbacks.h"

class GameScene;
struct MiniRouteParams;

/// The map's tutorials, of which the first that is due runs as one of its start routes.
namespace ChooseLevelTutorials {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);
/// After a level-up on the map, the first of the tutorials that a level opens, if it is due.
void onExperienceLevelUpgraded(GameScene& scene);

} // namespace ChooseLevelTutorials
