#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"

class GameScene;

/// Called back once by a map tutorial: with true if the map's other start routes may go on after
/// it, with false if it has taken their place.
using TutorialEndCallback = Callback<void(bool goOn)>;

/// One tutorial that may start when the map opens.
struct ChooseTutorialRunner {
    Callback<bool(int level)> isTimeForTutorial;
    Callback<void(GameScene&, TutorialEndCallback)> startTutorial;
};
