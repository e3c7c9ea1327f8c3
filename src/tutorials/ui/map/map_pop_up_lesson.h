#pragma once

#include "platform/base/weak.h"
#include "tutorials/ui/level_tutorial.h"

class GameScene;
class TaskPopUp;
class TutorialProgress;

/// A lesson whose steps lead from the map through the task pop-up. Each step makes a run of its
/// own that goes on from the step saved in its progress, and a run may stop short of the end to
/// leave the lesson at its step for the screen that the lit control opens.
class MapPopUpLesson : public LevelTutorial {
protected:
    MapPopUpLesson(GameScene& scene, TaskPopUp* popUp, TutorialProgress& progress);
    ~MapPopUpLesson() override;

    /// Holds every control of the map and of the pop-up back.
    void holdBack();
    /// The same, but for the one that the step lights.
    void holdBackAllBut(SceneObject& target);
    /// A window without a continue button; its skip ends the lesson.
    void show(ISceneLayer& layer, std::string_view text, const CircleConfig& circle,
              TutorialConfig config);
    /// Ends this run and leaves the lesson at its step.
    void clear();

    Weak<GameScene> scene_;
    Weak<TaskPopUp> popUp_;

private:
    void onEndAdditionalAction() override;

    TutorialProgress* progress_;
    bool isCleared_ = false;
};
