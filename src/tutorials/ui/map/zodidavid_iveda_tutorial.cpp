/*
 * Runs a lesson that crosses several screens, so its place is kept in a saved progress id rather
 * than in the lesson object. Both startTutorial overloads make a fresh object, one on a map and
 * one over the task pop-up, and nextStep picks what to show from the id saved last. A tap on the
 * Events tab calls nextStep at once; the other steps before the last clear their window and leave
 * the rest to a run on the next screen. A shorter lesson with a progress of its own follows once
 * the first is finished, and lights the play button.
 */
#include "tutorials/ui/map/zodidavid_iveda_tutorial.h"

#include "app/events/merge_game_event.h"
#include "app/loading/episode_downloads.h"
#include "app/prizes/prize_destination.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/tab_button.h"
#include "core/timer/each_second.h"
#include "framework/patterns/provided.h"
#include "framework/subjects/root_subject_context.h"
#include "framework/ui/tab_switcher.h"
#include "tutorials/tutorial_manager.h"
#include "world/content/episode_info.h"
#include "world/lines/limited_time_world_task_controller.h"
#include "world/task_manager.h"
#include "world_view/task_icon.h"
#include "world_view/task_popup/events_tab.h"
#include "world_view/task_popup/task_one_row.h"
#include "world_view/task_popup/task_pop_up.h"
#include "world_view/task_popup/task_pop_up_tab_switcher.h"
#include "world_view/task_popup/tasks_tab.h"

namespace {

// World units, like the arrow distances below, so the two can be weighed against each other: an
// arrow 200 above a target and 200 long has its tip 100 above it, inside this circle.
constexpr float BUTTON_RADIUS = 180;
constexpr float TAB_RADIUS = 150;
/// A row is lit as a band across the whole pop-up.
constexpr Vec2 ROW_RADII{1200, 110};
// Passes twice before an event row is lit, once after the tab opens and once after the page is
// switched, so that takes at least 0.4 seconds.
constexpr float ROW_DELAY_SECONDS = 0.2f;
// A wish rather than a fixed place: the window clamps it to the safe area and moves her off the
// spotlight and the arrow.
constexpr float GIRL_Y = 1000;
/// Windows over the pop-up stand this far above it.
constexpr int OVER_POP_UP = 5;
constexpr int PREMIERE_PAGE = 1;

// The values of its progress; 2 was never used.
enum Step { NOT_STARTED, TASK_BUTTON, EVENTS_TAB = 3, EVENT_ROW, EVENT_MAP, FIRST_TASK };

using Arrow = TutorialArrowConfig;
using Design = TutorialTextBlockDesign;

// Holds the step last shown, not the next one. Each step saves its own id before it shows
// anything, so a run that finds 1 goes on to the Events tab, and one that finds 3 to the event
// row.
TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialZodidavidIveda;
}

TutorialProgress& playProgress() {
    return *TutorialManager::Instance().TutorialZodidavidIvedaPlay;
}

Ref<LimitedTimeWorldTaskController> eventLine() {
    return TaskManager::Instance().zodidavidIvedaTasks();
}

// False while the episode is unknown or its dependencies are not downloaded. The null test has to
// come first, since the download check takes the episode by reference.
bool isEpisodeReady() {
    const Ref<EpisodeInfo> episode =
        eventLine()->getEpisodeById(Tutorial_ZodidavidIveda::TUTORIAL_EPISODE_ID);
    return episode && IEpisodeDownloads::current().isEpisodeDependenciesDownloaded(*episode);
}

// These are the two saved steps after which a pop-up is due to open: 1, where the Events tab comes
// next, and 5, where the first task does. At any other step the pop-up has to pass canStart before
// it gets a run.
bool isResumedInPopUp() {
    const TutorialProgress& lesson = progress();
    return lesson.isActive() && !lesson.isFinished() &&
           (lesson.progressId() == TASK_BUTTON || lesson.progressId() == EVENT_MAP);
}

} // namespace

Tutorial_ZodidavidIveda::Tutorial_ZodidavidIveda(GameScene& scene, TaskPopUp* popUp)
    : MapPopUpLesson(scene, popUp, progress()) {}

Tutorial_ZodidavidIveda::~Tutorial_ZodidavidIveda() = default;

ChooseTutorialRunner Tutorial_ZodidavidIveda::onBeforeLevel() {
    // The active scene is tested before it is dereferenced, as there may be none. The cast below
    // picks the map overload of startTutorial, whose name alone would be ambiguous.
    return {[](int) { return GameScene::activeScene() && canStart(*GameScene::activeScene()); },
            static_cast<void (*)(GameScene&, TutorialEndCallback)>(&startTutorial)};
}

// The scene has to be a map and also offer the task pop-up with its icon, because the first step
// points at that icon. The casts give null for any other scene, and tasksScene is tested before
// its icon is asked for.
bool Tutorial_ZodidavidIveda::canStart(GameScene& scene) {
    auto* tasksScene = dynamic_cast<ITaskPopUpScene*>(&scene);
    return eventLine()->isTasksActive() && dynamic_cast<MapScene*>(&scene) && tasksScene &&
           tasksScene->taskIconButton() && progress().canStart() && isEpisodeReady();
}

// Does nothing once the event is active, so every new run can call it, whichever screen it starts
// on.
void Tutorial_ZodidavidIveda::tryToStartEvent() {
    if (!Provided<IMergeGameEvents>::get().isEventActive(MergeEventType::ZodidavidIveda)) {
        Provided<IMergeGameEvents>::get().showRoutes();
    }
}

void Tutorial_ZodidavidIveda::startTutorial(GameScene& scene, TutorialEndCallback callback) {
    // A frame passes between the runner's check and this one, so the conditions are tested again
    // here. Either way the callback is called once: with true if no lesson starts, with false if
    // one does.
    EachSecond::onNextFrame(weakly(&scene, [&scene, callback] {
        if (!canStart(scene)) {
            callback(true);
            return;
        }
        // It leads away from the map, so the map's other start routes wait for its next visit.
        callback(false);
        tryToStartEvent();
        const auto lesson = makeRef<Tutorial_ZodidavidIveda>(scene, nullptr);
        scene.context().registerSubscription({lesson.get(), [] {}});
        lesson->nextStep();
    }));
}

void Tutorial_ZodidavidIveda::startTutorial(GameScene& scene, TaskPopUp& popUp) {
    // A resumed lesson is let in without the checks of canStart, which are meant for a first
    // start. A pop-up opened at any other time passes through them, and without them it would get
    // no run.
    if (!isResumedInPopUp() && !canStart(scene)) {
        return;
    }
    tryToStartEvent();
    TutorialProgress& lesson = progress();
    // The player can open the pop-up without having been shown the task button. Saving 1 in place
    // of 0 sends nextStep to the Events tab; with 0 it would point at the button on the map behind
    // the pop-up.
    if (lesson.progressId() < TASK_BUTTON) {
        lesson.markAsStarted();
        lesson.setProgressId(TASK_BUTTON);
    }
    const auto run = makeRef<Tutorial_ZodidavidIveda>(scene, &popUp);
    getContext(popUp).registerSubscription({run.get(), [] {}});
    run->nextStep();
}

// Each case names the step already shown and calls the one after it, so a new step needs an id of
// its own and a place in this chain. The last id, 6, has no case and falls to the default, which
// ends the lesson. The old window is hidden first, so that two never stand over each other.
void Tutorial_ZodidavidIveda::nextStep() {
    if (!scene_) {
        return onEnd();
    }
    hideOverlay();
    switch (progress().progressId()) {
    case NOT_STARTED:
        return pointAtTaskButton();
    case TASK_BUTTON:
        return pointAtEventsTab();
    case EVENTS_TAB:
        return pointAtEventRow();
    case EVENT_ROW:
        return openTaskPopUp();
    case EVENT_MAP:
        return pointAtFirstTask();
    default:
        return onEnd();
    }
}

void Tutorial_ZodidavidIveda::pointAtTaskButton() {
    auto* tasksScene = dynamic_cast<ITaskPopUpScene*>(scene_.get());
    TaskIcon* icon = tasksScene ? tasksScene->taskIconButton() : nullptr;
    progress().markAsStarted();
    // Saved before the tap, since the tap opens the pop-up and the run made there reads this value
    // to find its place.
    progress().setProgressId(TASK_BUTTON);
    if (!icon) {
        return onEnd();
    }
    SceneObject& button = icon->taskButton().sceneObject();
    holdBackAllBut(button);
    // The icon opens the pop-up by itself, where the lesson goes on.
    icon->signalTaskIconClick.AddListener(this, [this] { clear(); });
    show(*scene_, "", CircleConfig::around(button, BUTTON_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .customGirlY = GIRL_Y,
          .tutorialArrow = Arrow::arrow(getCenterPosition(button), Arrow::ABOVE, 200),
          // The button stands at the lower left, where Skip would cover it.
          .skipButtonPosition = SkipButtonPosition::Right});
}

void Tutorial_ZodidavidIveda::pointAtEventsTab() {
    if (!popUp_) {
        return onEnd();
    }
    progress().setProgressId(EVENTS_TAB);
    TabButton& tab = popUp_->tabSwitcher().getTabButton(TaskPopUpTabType::Events);
    SceneObject& button = tab.sceneObject();
    holdBackAllBut(button);
    tab.signalOnClick().AddListener(this, [this](int) {
        blockGUI_.unblockGUI();
        nextStep();
    });
    // The arrow's middle is 300 above the tab and its tip 200 above, so it stops 50 short of the
    // circle of 150 and leaves the whole tab in view.
    show(*popUp_, Translation::_("The new format for our show requires your attention"),
         CircleConfig::around(button, TAB_RADIUS),
         {.tutorialArrow = Arrow::arrow(getCenterPosition(button), Arrow::ABOVE, 300),
          .skipButtonPosition = SkipButtonPosition::Left,
          .additionalDepth = OVER_POP_UP});
}

void Tutorial_ZodidavidIveda::pointAtEventRow() {
    progress().setProgressId(EVENT_ROW);
    // The page's rows are laid out in the next frames; the screen waits held back meanwhile.
    holdBack();
    EachSecond::waitSecondsInObject(*popUp_, ROW_DELAY_SECONDS, weakly(this, [this] {
        // The Events page opens on the side story's list; the premiere's is its second.
        TaskPopUpEventsTab& events = popUp_->episodeEventsTab();
        if (auto* pages = events.sceneObject().component<TabSwitcher>()) {
            pages->switchToTab(PREMIERE_PAGE);
        }
        // The premiere's rows, too, are laid out in the frames after the switch.
        EachSecond::waitSecondsInObject(*popUp_, ROW_DELAY_SECONDS, weakly(this, [this] {
            // The row is looked up only after the second wait, as it does not exist before. The
            // lesson can end while it waits, hence the test of ended() before anything is shown;
            // without a row there is nothing to point at, and the lesson ends too.
            EventEpisodeRow* row = popUp_->episodeEventsTab().getZovorozevTutorialEventRow();
            if (ended() || !row) {
                return onEnd();
            }
            GGButton& go = row->openEpisodeButton();
            // The button opens the premiere's map by itself, whose start routes go on from here.
            go.signalOnClick().AddListener(this, [this] { clear(); });
            pointAtRow(row->sceneObject(), go,
                       Translation::_("Today we should prepare our star for a movie premiere"));
        }));
    }));
}

void Tutorial_ZodidavidIveda::openTaskPopUp() {
    // Saved before the pop-up opens, because isResumedInPopUp accepts this id and nextStep then
    // goes on to the first task. With the id of the row still in place, the new run would come
    // back to this method.
    progress().setProgressId(EVENT_MAP);
    auto* tasksScene = dynamic_cast<ITaskPopUpScene*>(scene_.get());
    if (!tasksScene) {
        return onEnd();
    }
    clear();
    // The pop-up goes on with the last step.
    tasksScene->openTasksPopUp(nullptr);
}

void Tutorial_ZodidavidIveda::pointAtFirstTask() {
    if (!popUp_) {
        return onEnd();
    }
    progress().setProgressId(FIRST_TASK);
    holdBack();
    EachSecond::waitSecondsInObject(*popUp_, ROW_DELAY_SECONDS, weakly(this, [this] {
        auto* row =
            dynamic_cast<TaskPopUpOneRow*>(popUp_->taskTab().zovorozevTab().getTutorialTaskRow());
        // The cast also gives null for a row of another kind, which has no button to do the task.
        // That ends the lesson just as a missing row does.
        if (ended() || !row) {
            return onEnd();
        }
        // As this is the last step, the tap reports the lesson as passed, where the taps that lead
        // to another screen only clear the window.
        CandyButton& doIt = row->doItButton();
        // The button does the task by itself.
        doIt.signalOnClick().AddListener(this, [this] { passed(); });
        pointAtRow(row->sceneObject(), doIt, Translation::_("Let's start the show!"));
    }));
}

// Lights the whole row but switches on its button alone, so the caller must have held the screen
// back before. The speaker is wished halfway between the row and the map's play button: with the
// row at 400 and the button at -600 she aims for -100. Without a map the wish is the row's own
// height, and the window then moves her clear of the band.
void Tutorial_ZodidavidIveda::pointAtRow(SceneObject& row, GGButton& button,
                                         std::string_view text) {
    blockGUI_.ignoreLayer(button.sceneObject());
    const Vec2 center = getCenterPosition(row);
    const auto* map = dynamic_cast<MapScene*>(scene_.get());
    const float playButtonY =
        map ? getCenterPosition(map->nextLevelButton().sceneObject()).y : center.y;
    show(*popUp_, text, CircleConfig::createOval(center, ROW_RADII),
         {.customGirlY = (center.y + playButtonY) / 2,
          .tutorialArrow = Arrow::arrow(getCenterPosition(button.sceneObject()), Arrow::ABOVE, 160),
          .skipButtonPosition = SkipButtonPosition::Left,
          .additionalDepth = OVER_POP_UP});
}

bool Tutorial_ZodidavidIveda_Play::canStart(GameScene& scene) {
    const auto* accessor = dynamic_cast<const ITaskControllerAccessor*>(&scene);
    // Waits for the first lesson to be finished. Comparing the scene's task controller with the
    // event line tells the premiere's map from other maps, which are a MapScene as well.
    return progress().isFinished() && playProgress().canStart() && eventLine()->isTasksActive() &&
           dynamic_cast<MapScene*>(&scene) && accessor &&
           accessor->taskController() == Ref<ITaskController>(eventLine());
}

void Tutorial_ZodidavidIveda_Play::startTutorial(GameScene& scene) {
    if (canStart(scene)) {
        const auto lesson = makeRef<Tutorial_ZodidavidIveda_Play>();
        scene.context().registerSubscription({lesson.get(), [] {}});
        lesson->show(scene);
    }
}

void Tutorial_ZodidavidIveda_Play::show(GameScene& scene) {
    auto* map = dynamic_cast<MapScene*>(&scene);
    if (!map) {
        return onEnd();
    }
    playProgress().markAsStarted();
    SceneObject& button = map->nextLevelButton().sceneObject();
    // The order matters: the whole scene is switched off first and the play button switched on
    // afterwards. The other way round, the button would go dead with the rest.
    blockGUI_.blockLayer(scene.sceneObject());
    blockGUI_.ignoreLayer(button);
    if (auto* play = button.findInChildren<GGButton>()) {
        play->signalOnClick().AddListener(this, [this] { passed(); });
    }
    TutorialConfig config{.hintPosition = TutorialHintPosition::Center,
                          .customGirlY = GIRL_Y,
                          .tutorialArrow =
                              Arrow::arrow(getCenterPosition(button), Arrow::ABOVE, 200),
                          .skipButtonPosition = SkipButtonPosition::Right};
    // With no continue button the window is left by the play button or by Skip.
    config.textBlockDesign = Design::NoContinueButton;
    addOverlay(
        createCircleOverlayStatic(scene, "", CircleConfig::around(button, BUTTON_RADIUS), config))
        .signalSkipTutorialClick.AddListener(this, [this] { skip(); });
}

void Tutorial_ZodidavidIveda_Play::onEndAdditionalAction() {
    playProgress().markAsFinished();
}
