#pragma once

#include "tutorials/ui/level_tutorial.h"

class GameScene;
class MapScene;
class WeekendTournamentButton;

/// Points at the sticker of a tournament that has just begun: tapping the sticker passes, any
/// other tap skips. Either way it never shows again.
class Tutorial_WeekendTournament final : public LevelTutorial {
public:
    /// Calls `onSkip` at once when the lesson cannot start.
    static void startTutorial(GameScene& scene, CallbackVoid onPass, CallbackVoid onSkip);
    static bool canStart(GameScene& scene);

    Tutorial_WeekendTournament(CallbackVoid onPass, CallbackVoid onSkip)
        : callbackOnPass_(std::move(onPass)), callbackOnSkip_(std::move(onSkip)) {}

private:
    void start(MapScene& map);
    void finish(bool isPassed);
    void onEndAdditionalAction() override;

    CallbackVoid callbackOnPass_;
    CallbackVoid callbackOnSkip_;
    bool isPassed_ = false;
};
