/*
 * Leads the player from the map's task button into the task pop-up and through its tabs to the
 * first episode of the side story. Two runs share the work: startTutorial lights the button on the
 * map and stops at its click, and continueInTaskPopUp makes the second one inside the pop-up for
 * the remaining steps. The saved progress id links them, and nextStep picks the step after the one
 * it names. A player who opens the pop-up unprompted can enter at the second run directly.
 */
#include "tutorials/ui/map/ravavizo_vido_tutorial.h"

#include "app/loading/episode_downloads.h"
#include "app/prizes/prize_destination.h"
#include "app/scenes/map_scene.h"
#include "app/widgets/gg_button.h"
#include "app/widgets/tab_button.h"
#include "core/timer/each_second.h"
#include "framework/subjects/root_subject_context.h"
#include "tutorials/tutorial_manager.h"
#include "world/content/episode_info.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world_view/task_icon.h"
#include "world_view/task_popup/events_tab.h"
#include "world_view/task_popup/task_pop_up.h"
#include "world_view/task_popup/task_pop_up_tab_switcher.h"

namespace {

constexpr char TUTORIAL_EPISODE_ID[] = "episode-ravavizo-vido-1";
constexpr float TASK_BUTTON_RADIUS = 180;
constexpr float TAB_RADIUS = 150;
/// The first episode's row is lit as a band across the whole pop-up.
constexpr Vec2 ROW_RADII{1200, 110};
constexpr float ROW_DELAY_SECONDS = 0.2f;
/// Windows over the pop-up stand this far above it.
constexpr int OVER_POP_UP = 5;

// Saved as the progress id, each value names the control lit last, so TASK_BUTTON makes nextStep
// point at the events tab. The order matters: continueInTaskPopUp compares with <.
enum Step { NOT_STARTED, TASK_BUTTON, EVENTS_TAB, ZORIV_TAB, FIRST_EPISODE };

using Arrow = TutorialArrowConfig;
using Design = TutorialTextBlockDesign;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialRavavizoVido;
}

const Ref<WorldTaskController>& sideStory() {
    return TaskManager::Instance().ravavizoVidoTasks();
}

bool isFirstEpisodeReady() {
    const Ref<EpisodeInfo> episode = sideStory()->getEpisodeById(TUTORIAL_EPISODE_ID);
    return episode && IEpisodeDownloads::current().isEpisodeDependenciesDownloaded(*episode);
}

} // namespace

Tutorial_RavavizoVido::Tutorial_RavavizoVido(GameScene& scene, TaskPopUp* popUp)
    : MapPopUpLesson(scene, popUp, progress()) {}

Tutorial_RavavizoVido::~Tutorial_RavavizoVido() = default;

ChooseTutorialRunner Tutorial_RavavizoVido::onBeforeLevel() {
    return {[](int) { return GameScene::activeScene() && canStart(*GameScene::activeScene()); },
            &startTutorial};
}

bool Tutorial_RavavizoVido::canStart(GameScene& scene) {
    auto* map = dynamic_cast<MapScene*>(&scene);
    auto* tasksScene = dynamic_cast<ITaskPopUpScene*>(&scene);
    // The side story must be active but not be the line this scene already shows, and the scene
    // needs a task button to light.
    return sideStory()->isTasksActive() && map && tasksScene &&
           tasksScene->taskController() != sideStory() && tasksScene->taskIconButton() &&
           progress().canStart() && isFirstEpisodeReady();
}

void Tutorial_RavavizoVido::startTutorial(GameScene& scene, TutorialEndCallback callback) {
    // The start is put off by a frame and dropped if the scene is gone by then; canStart is asked
    // again because things may have changed in between.
    EachSecond::onNextFrame(weakly(&scene, [&scene, callback] {
        if (!canStart(scene)) {
            callback(true);
            return;
        }
        // It leads away from the map, so the map's other start routes wait for its next visit.
        callback(false);
        const auto lesson = makeRef<Tutorial_RavavizoVido>(scene, nullptr);
        // The map holds the run for as long as it is open.
        scene.context().registerSubscription({lesson.get(), [] {}});
        lesson->nextStep();
    }));
}

void Tutorial_RavavizoVido::continueInTaskPopUp(GameScene& scene, TaskPopUp& popUp) {
    TutorialProgress& lesson = progress();
    // Id 1 is where the map's run stops after its click. Otherwise the pop-up may start the lesson
    // itself, provided that canStart allows it.
    const bool resumes =
        lesson.isActive() && !lesson.isFinished() && lesson.progressId() == TASK_BUTTON;
    if (!resumes && !canStart(scene)) {
        return;
    }
    // The pop-up already shows the side story, which is where the lesson leads, so there is
    // nothing left to teach.
    if (popUp.activeTasksController() == sideStory()) {
        lesson.markAsFinished();
        return;
    }
    // Entered without the map's run: the first step is counted as done, and nextStep goes straight
    // to the events tab.
    if (lesson.progressId() < TASK_BUTTON) {
        lesson.markAsStarted();
    }
    lesson.setProgressId(TASK_BUTTON);
    const auto run = makeRef<Tutorial_RavavizoVido>(scene, &popUp);
    // Registered with the pop-up's context rather than the scene's, so the run is tied to the
    // pop-up it lights.
    getContext(popUp).registerSubscription({run.get(), [] {}});
    run->nextStep();
}

void Tutorial_RavavizoVido::nextStep() {
    hideOverlay();
    switch (progress().progressId()) {
    case NOT_STARTED:
        pointAtTaskButton();
        break;
    case TASK_BUTTON:
        pointAtEventsTab();
        break;
    case EVENTS_TAB:
        pointAtZorivTab();
        break;
    case ZORIV_TAB:
        pointAtFirstEpisode();
        break;
    default:
        onEnd();
        break;
    }
}

void Tutorial_RavavizoVido::pointAtTaskButton() {
    auto* tasksScene = dynamic_cast<ITaskPopUpScene*>(scene_.get());
    TaskIcon* icon = tasksScene ? tasksScene->taskIconButton() : nullptr;
    progress().markAsStarted();
    progress().setProgressId(TASK_BUTTON);
    // No icon to light: onEnd marks the lesson finished, since clear() has not been called.
    if (!icon) {
        onEnd();
        return;
    }
    SceneObject& button = icon->taskButton().sceneObject();
    holdBackAllBut(button);
    // The icon opens the pop-up by itself, where the lesson goes on.
    icon->signalTaskIconClick.AddListener(this, [this] { clear(); });
    // The button stands at the lower left, where Skip would cover it.
    show(*scene_, Translation::_("“Events” is a new format our viewers voted for"),
         CircleConfig::around(button, TASK_BUTTON_RADIUS),
         {.hintPosition = TutorialHintPosition::Center,
          .customGirlY = std::nullopt,
          .tutorialArrow = Arrow::arrow(getCenterPosition(button), Arrow::ABOVE, 200),
          .skipButtonPosition = SkipButtonPosition::Right});
}

void Tutorial_RavavizoVido::pointAtEventsTab() {
    progress().setProgressId(EVENTS_TAB);
    // popUp_ has to be set from this step on; only continueInTaskPopUp passes one in.
    pointAtTab(popUp_->tabSwitcher().getTabButton(TaskPopUpTabType::Events),
               Translation::_("Firstly, let’s prepare Zoriv for various events style-wise"),
               Arrow::ABOVE, 300);
}

void Tutorial_RavavizoVido::pointAtZorivTab() {
    progress().setProgressId(ZORIV_TAB);
    pointAtTab(popUp_->episodeEventsTab().tabSwitchingButton(),
               Translation::_("We will help stars to prepare for different events"), Arrow::BELOW,
               110);
}

void Tutorial_RavavizoVido::pointAtTab(TabButton& tab, std::string_view text, float arrowSide,
                                       float arrowDistance) {
    SceneObject& button = tab.sceneObject();
    holdBackAllBut(button);
    tab.signalOnClick().AddListener(this, [this](int) { goOn(); });
    show(*popUp_, text, CircleConfig::around(button, TAB_RADIUS),
         {.tutorialArrow = Arrow::arrow(getCenterPosition(button), arrowSide, arrowDistance),
          .skipButtonPosition = SkipButtonPosition::Left,
          .additionalDepth = OVER_POP_UP});
}

void Tutorial_RavavizoVido::pointAtFirstEpisode() {
    progress().setProgressId(FIRST_EPISODE);
    // The page's rows are laid out in the next frames; the screen waits held back meanwhile.
    holdBack();
    // The callback is bound weakly to the run, so it is dropped if the run is gone before the
    // delay is over.
    EachSecond::waitSecondsInObject(*popUp_, ROW_DELAY_SECONDS, weakly(this, [this] {
        EventEpisodeRow* row = popUp_->episodeEventsTab().getZorivTutorialEventRow();
        // A skip during the wait or a page without the row ends the lesson here.
        if (ended() || !row) {
            onEnd();
            return;
        }
        GGButton& go = row->openEpisodeButton();
        blockGUI_.ignoreLayer(go.sceneObject());
        // The button opens the episode by itself.
        go.signalOnClick().AddListener(this, [this] { passed(); });
        const Vec2 center = getCenterPosition(row->sceneObject());
        const auto* map = dynamic_cast<MapScene*>(scene_.get());
        // Without a map the speaker stands level with the row; with the row at y 600 and the play
        // button at 100 she stands at 350.
        const float playButtonY =
            map ? getCenterPosition(map->nextLevelButton().sceneObject()).y : center.y;
        show(*popUp_, Translation::_("We’ll start with a cruise to mix sun, leisure, and sea"),
             CircleConfig::createOval(center, ROW_RADII),
             {.customGirlY = (center.y + playButtonY) / 2,
              .tutorialArrow = Arrow::arrow(getCenterPosition(go.sceneObject()), Arrow::ABOVE, 160),
              .skipButtonPosition = SkipButtonPosition::Left,
              .additionalDepth = OVER_POP_UP});
    }));
}

void Tutorial_RavavizoVido::goOn() {
    // Lifts the block of the step just done, so the next one starts afresh and lets only its own
    // control through.
    blockGUI_.unblockGUI();
    nextStep();
}
