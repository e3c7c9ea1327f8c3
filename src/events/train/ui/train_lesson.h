#pragma once

#include "platform/base/weak.h"
#include "tutorials/ui/board/merge_level_tutorial.h"

class MergeLevelScene;
class TrainTasksPopUp;
class TrainTrackWidget;

/// The deliveries in four steps: the truck button on the board's task panel, then in the pop-up
/// loading a trailer, sending the truck and the countdown of its way back. The tutorial's step
/// carries it from the board into the pop-up.
class MergeTutorial_Train final : public MergeLevelTutorial {
public:
    /// The tutorial's active step.
    enum TutorialSteps { TrainButton, CollectItem, SendTrain, ShowTimer };

    /// The board's half.
    MergeTutorial_Train(MergeGameRunner& gameRunner, Ref<TutorialProgress> tutorial);
    /// The pop-up's half, on the first track. The callback runs once, when the lesson ends.
    MergeTutorial_Train(MergeLevelScene& scene, TrainTasksPopUp& popUp,
                        TrainTrackWidget& trackWidget, CallbackVoid onEndCallback);

    /// Whether the board may start it now; finishes it when its moment has passed.
    static bool canStartOnBoard(MergeGameRunner& gameRunner);

private:
    bool takesSlot() const override;
    void onStart() override;
    void actionsOnEnd() override;

    Task<void> showTrainShipmentsButtonTutorial();
    Task<void> showCollectItemTutorial();
    void showSendTrainTutorial();
    Task<void> showTimerTutorial();
    void showNextStep();
    /// The step's spotlight on a button of the pop-up, whose press leads to the next step.
    void pointAt(GGButton& button, TutorialSteps step, std::string_view text);
    Tutorial& showInPopUp(SceneObject& target, std::string_view text);
    void unblockGUI();
    /// Blocks the pop-up and the board, and lets through only that control.
    void blockAllBut(SceneObject* control);
    TutorialConfig getTutorialConfig(Vec2 centerPosition) const;
    TutorialArrowConfig getArrowConfig(int step, Vec2 centerPosition) const;

    Weak<TrainTasksPopUp> trainTasksPopUp_;
    Weak<TrainTrackWidget> trackWidget_;
    Weak<GGButton> collectItemButton_;
    Weak<GGButton> sendTrainButton_;
    CallbackVoid onEndCallback_;
    bool isPopUpHalf_ = false;
    /// The board's half has handed the lesson over to the pop-up.
    bool handedOver_ = false;
};
