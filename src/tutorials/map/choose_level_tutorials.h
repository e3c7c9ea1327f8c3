#pragma once

#include "core/callbacks/callbacks.h"

class GameScene;
struct MiniRouteParams;

/// One tutorial that may start when the map opens.
struct ChooseTutorialRunner {
    Callback<bool(int level)> isTimeForTutorial;
    /// It calls back if the map's other start routes may go on after it.
    Callback<void(GameScene&, CallbackVoid)> startTutorial;
};

/// The map's tutorials, of which the first that is due runs as one of its start routes.
namespace ChooseLevelTutorials {

void miniRoute(GameScene& scene, MiniRouteParams& args, CallbackVoid callback);

} // namespace ChooseLevelTutorials
