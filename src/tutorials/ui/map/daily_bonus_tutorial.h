#pragma once

#include "platform/base/callback.h"
#include "tutorials/ui/level_tutorial.h"
#include "tutorials/ui/map/choose_tutorial_runner.h"

class MapScene;

/// Points at the prize wheel's sticker on the map.
class Tutorial_DailyBonus final : public LevelTutorial {
public:
    /// Due from that level on, while the free spin waits.
    static ChooseTutorialRunner onBeforeLevel(int tutorialLevel);

    explicit Tutorial_DailyBonus(TutorialEndCallback callback) : callback_(std::move(callback)) {}

private:
    static bool isTimeForTutorial(int currentLevel, int tutorialLevel);
    static void startTutorial(GameScene& scene, TutorialEndCallback callback);
    void start(MapScene* map);
    void endAndGoOn();
    void onEndAdditionalAction() override;

    TutorialEndCallback callback_;
};
