#pragma once

#include "tutorials/ui/level_tutorial.h"
#include "tutorials/ui/map/choose_tutorial_runner.h"

class TabButton;
class TaskPopUp;

/// Leads the player, once the side story opens, from the map's task button through the task
/// pop-up's Events tab to Zoriv's first episode. Its steps cross the map and the pop-up, so each
/// of them makes a run of its own that goes on from the step saved in its progress.
class Tutorial_RavavizoVido final : public LevelTutorial {
public:
    /// Due whenever the map could start it.
    static ChooseTutorialRunner onBeforeLevel();
    static bool canStart(GameScene& scene);
    /// The first step, on the map.
    static void startTutorial(GameScene& scene, TutorialEndCallback callback);
    /// The rest, once the task pop-up is fully visible: its steps, or the end if the pop-up is the
    /// side story's own already.
    static void continueInTaskPopUp(GameScene& scene, TaskPopUp& popUp);

    Tutorial_RavavizoVido(GameScene& scene, TaskPopUp* popUp);
    ~Tutorial_RavavizoVido() override;

private:
    void nextStep();
    void pointAtTaskButton();
    void pointAtEventsTab();
    void pointAtZorivTab();
    void pointAtFirstEpisode();
    /// A tab of the pop-up, whose tap leads to the next step.
    void pointAtTab(TabButton& tab, std::string_view text, float arrowSide, float arrowDistance);
    /// Holds every control of the map and of the pop-up back.
    void holdBack();
    /// The same, but for the one that the step lights.
    void holdBackAllBut(SceneObject& target);
    /// The lit control was tapped.
    void goOn();
    void show(ISceneLayer& layer, std::string_view text, const CircleConfig& circle,
              TutorialConfig config);
    /// Leaves the lesson at its step, for the pop-up that the task button opens.
    void clear();
    void onEndAdditionalAction() override;

    Weak<GameScene> scene_;
    Weak<TaskPopUp> popUp_;
    bool isCleared_ = false;
};
