#pragma once

#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"

class GameScene;
class GiftRushMainPopUp;
class GiftRushOneGiftRow;

/// The first opening of Gift Rush on the map: it points at the first free gift, and ends when any
/// button of that row or skip is pressed.
class Tutorial_GiftRush final : public LevelTutorial {
public:
    /// Starts it once per player, on the map, while the first gift is the current one.
    /// The pop-up keeps the lesson while it runs; null when it does not start.
    static Ref<Tutorial_GiftRush> tryToStart(GiftRushMainPopUp& popUp);
    void startTutorial(GameScene& chooseLevelScene, GiftRushMainPopUp& popUp,
                       GiftRushOneGiftRow& oneRowItem);

private:
    void onEndAdditionalAction() override;

    Weak<GiftRushMainPopUp> popUp_;
    Weak<GiftRushOneGiftRow> oneRowItem_;
    Weak<GameScene> chooseLevelScene_;
};
