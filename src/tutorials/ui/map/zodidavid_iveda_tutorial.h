#pragma once

#include "tutorials/ui/map/choose_tutorial_runner.h"
#include "tutorials/ui/map/map_pop_up_lesson.h"

class GGButton;
class TabButton;
class TaskPopUp;

/// Leads the player, once the premiere's line opens, from the map's task button through the task
/// pop-up's Events tab to the premiere's map, and there to its first task. Its steps cross the
/// maps and the pop-ups, so each makes a run of its own that goes on from the saved step.
class Tutorial_ZodidavidIveda final : public MapPopUpLesson {
public:
    static constexpr char TUTORIAL_EPISODE_ID[] = "episode-zodidavid-iveda-1";

    /// Due whenever the map could start it.
    static ChooseTutorialRunner onBeforeLevel();
    static bool canStart(GameScene& scene);
    /// On the map: the task button, or the premiere's task pop-up once its map is open.
    static void startTutorial(GameScene& scene, TutorialEndCallback callback);
    /// Once the task pop-up is fully visible.
    static void startTutorial(GameScene& scene, TaskPopUp& popUp);
    /// The premiere starts, if it does not run yet.
    static void tryToStartEvent();

    Tutorial_ZodidavidIveda(GameScene& scene, TaskPopUp* popUp);
    ~Tutorial_ZodidavidIveda() override;

private:
    void nextStep();
    void pointAtTaskButton();
    void pointAtEventsTab();
    void pointAtEventRow();
    void openTaskPopUp();
    void pointAtFirstTask();
    /// A row of the pop-up, lit as a band, after its page has been laid out.
    void pointAtRow(SceneObject& row, GGButton& button, std::string_view text);
};

/// After the premiere's first task, points at the play button of its map.
class Tutorial_ZodidavidIveda_Play final : public LevelTutorial {
public:
    static bool canStart(GameScene& scene);
    static void startTutorial(GameScene& scene);

private:
    void show(GameScene& scene);
    void onEndAdditionalAction() override;
};
