#pragma once

#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"

class ChristmasEventPopUp;
class GameScene;
class TutorialProgress;

/// Walks the player through the Christmas pop-up on its first visit after the gift: the shop, the
/// lollipops and where they come from, and the first purchase.
class Tutorial_ChristmasEvent final : public LevelTutorial {
public:
    /// On the map, while the event runs and its gift has been given.
    static bool canStart(GameScene& scene);
    static void startTutorial(GameScene& scene, ChristmasEventPopUp& eventPopup);

    Tutorial_ChristmasEvent(GameScene& scene, ChristmasEventPopUp& eventPopup);

private:
    static TutorialProgress& progress();
    void nextStep();
    /// Holds the pop-up and the map back, but for that control.
    void holdBackAllBut(SceneObject* target);
    void showStep(std::string_view text, SceneObject& target, float radius, TutorialConfig config);
    void showItemSection();
    void showCurrencyLabel();
    void showFirstOffer();
    void clear();
    void end();
    void onEndAdditionalAction() override { self_ = nullptr; }

    Weak<GameScene> scene_;
    Weak<ChristmasEventPopUp> eventPopup_;
    /// A run lasts until it ends, whoever holds it.
    Ref<Tutorial_ChristmasEvent> self_;
};
