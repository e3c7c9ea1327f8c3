#pragma once

#include "tutorials/ui/map/choose_tutorial_runner.h"
#include "tutorials/ui/map/map_pop_up_lesson.h"

class TabButton;
class TaskPopUp;

/// Leads the player, once the side story opens, from the map's task button through the task
/// pop-up's Events tab to Zoriv's first episode. Its steps cross the map and the pop-up, so each
/// of them makes a run of its own that goes on from the step saved in its progress.
class Tutorial_RavavizoVido final : public MapPopUpLesson {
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
    /// The lit control was tapped.
    void goOn();
};
