#pragma once

#include "app/scenes/scene_type.h"
#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"

class ChooseBundleChestsPopUp;
class GGButton;
class PopUp;
class TutorialProgress;

/// One stage of the Fashion bundle's lesson: a spotlight with the hint over a pop-up, and only the
/// stage's buttons free. The store points at the bundle's choose button; the chooser then has the
/// player fill the first slot, then the second, and shows the complete set.
class MergeTutorial_RoyalBundle final : public LevelTutorial {
public:
    static constexpr int LAST_STAGE = 3;

    struct Stage {
        std::string text;
        std::vector<GGButton*> buttons;
        /// The spotlight's centre, and the hand's target when there is one.
        SceneObject* focus = nullptr;
        SceneObject* hand = nullptr;
        float radius = 220;
        float girlY = -0.7f;
        bool allowSkip = false;
        CallbackVoid onStageEnd = {};
        CallbackVoid onSkip = {};
    };

    /// The store's stage is due on any board but the event's, while the bundle is active and its
    /// lesson has not begun.
    static bool isDueInStore(MergeSceneType sceneType);
    /// Starts the store's stage on the section's choose button.
    static void startInStore(PopUp& store, GGButton& chooseButton, CallbackVoid onStageEnd);
    /// The chooser's stage that the lesson has reached, if it runs.
    static void continueInChooser(ChooseBundleChestsPopUp& chooser);

    MergeTutorial_RoyalBundle(PopUp& popUp, Stage stage);
    void start();

private:
    static TutorialProgress& progress();
    void onEndAdditionalAction() override { self_ = nullptr; }
    void onTutorialStageButtonClick();
    void endTutorial();

    Weak<PopUp> popUp_;
    Stage stage_;
    bool isLastStage_ = false;
    /// A stage lasts until it ends, whoever holds it.
    Ref<MergeTutorial_RoyalBundle> self_;
};
