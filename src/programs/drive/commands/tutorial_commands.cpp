/*
 * Lets a script play the lessons by following the gestures they suggest, and mark lessons as
 * finished or due again. Following is a matter of waiting and then acting: awaitGesture runs
 * frames until LessonReader offers a gesture or the goal is met, and the caller performs the
 * gesture at once. The state keys read the same gesture and the same manager, so a script can see
 * which lesson runs and where its move goes.
 */
#include "backend/pending/api_pending_actions.h"
#include "board_scene/merge_level_scene.h"
#include "game/map/choose_level_scene.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/player/lesson_reader.h"
#include "programs/drive/script/phrase.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_statuses.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace {

/// A lesson lasts no longer than its scene, so opening that anew ends it wherever it stands.
void endRunningLesson(Driver& driver) {
    TutorialManager& tutorials = TutorialManager::Instance();
    // Read before the stop, which would otherwise hide that a lesson was cut off.
    const bool wasActive = tutorials.isTutorialActive();
    tutorials.stopActiveTutorial();
    // The board is opened anew even if no lesson was active, since one outside the blocking slot
    // may be running there. Elsewhere the map is opened only if a lesson was active.
    if (dynamic_cast<MergeLevelScene*>(GameScene::activeScene())) {
        TaskControllerExtensions::openMergeLevelScene(*TaskManager::Instance().mainTasks());
        driver.run("until scene board");
    } else if (wasActive) {
        ChooseLevelScene::openScene();
        driver.run("until scene map");
    }
}

void givenTutorialsDone(Driver& driver, const Phrase&) {
    TutorialManager& tutorials = TutorialManager::Instance();
    AllTutorialStatuses all;
    for (const TutorialManager::Handle& tutorial : tutorials.allTutorials()) {
        all.finishedTutorials.insert(tutorial->tutorialId());
    }
    // When the sets are already equal, nothing is saved and the scene stays as it is, so repeating
    // the command does not disturb the game.
    if (all.finishedTutorials != tutorials.statuses().finishedTutorials) {
        ApiPendingActions::Instance().addAction(makeRef<TutorialStatusSaveAction>(all));
        endRunningLesson(driver);
    }
}

void givenTutorialDue(Driver&, const Phrase& phrase) {
    TutorialManager& tutorials = TutorialManager::Instance();
    if (!tutorials.isFinishedTutorial(phrase.text(0))) {
        Driver::fail("no tutorial \"" + phrase.text(0) + "\" is finished");
    }
    tutorials.resetTutorial(phrase.text(0));
}

/// Waits until a lesson asks for something and has come to rest; false if the goal is met first.
bool awaitGesture(Driver& driver, const std::function<bool()>& isGoalMet) {
    constexpr int SETTLING_MS = 800;
    const auto isOver = [&] { return isGoalMet() || LessonReader::suggestedGesture(); };
    driver.waitUntil(isOver, "a lesson or its hand");
    driver.wait(SETTLING_MS);
    // The hand may have gone while the lesson settled, so the wait is repeated. After it, a goal
    // not met means that there is a gesture, which the callers use without a check.
    driver.waitUntil(isOver, "a lesson or its hand");
    return !isGoalMet();
}

void followTutorial(Driver& driver, const Phrase&) {
    // A goal that never holds leaves a gesture as the only way out, short of the wait failing.
    awaitGesture(driver, [] { return false; });
    LessonReader::suggestedGesture()->perform(driver);
}

void followTutorialUntil(Driver& driver, const Phrase& phrase) {
    // Bounds the loop, so that lessons which never reach the condition fail the line instead of
    // running on.
    constexpr int MAX_GESTURES = 30;
    for (int made = 0; made < MAX_GESTURES; ++made) {
        if (!awaitGesture(driver, [&] { return phrase.holds(0); })) {
            return;
        }
        LessonReader::suggestedGesture()->perform(driver);
    }
    Driver::fail("the lessons lead elsewhere");
}

/// The lesson in the blocking slot, or else a non-blocking one that holds the board back.
std::optional<std::string> runningLesson() {
    if (const auto& active = TutorialManager::Instance().activeTutorial()) {
        return active;
    }
    // A board that is closing has let its game go.
    const auto* board = dynamic_cast<MergeLevelScene*>(GameScene::activeScene());
    const MergeTutorialsLogic* logic =
        board && board->manager() ? MergeTutorialsLogic::of(*board->manager()) : nullptr;
    const TutorialProgress* lesson = logic ? logic->lessonOnScreen() : nullptr;
    return lesson ? std::optional(lesson->tutorialId()) : std::nullopt;
}

std::optional<JSONObject> tutorialMove() {
    const auto gesture = LessonReader::suggestedGesture();
    if (!gesture) {
        return std::nullopt;
    }
    const auto onScreenshot = [](Vec2 world) {
        // The y axis is turned round before the conversion, and fractions of a pixel are cut off
        // below: 120.9 becomes 120.
        const Vec2 pixels = UiRoot::toPixels({world.x, -world.y});
        return std::vector{static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
    };
    return JSONObject{{"from", onScreenshot(gesture->from)}, {"to", onScreenshot(gesture->to)}};
}

const Command COMMANDS[] = {
    {"follow tutorial", followTutorial},
    {"follow tutorial until CONDITION", followTutorialUntil},
    {"given tutorials done", givenTutorialsDone},
    {"given tutorial ID unfinished", givenTutorialDue},
};

const StateKey STATE_KEYS[] = {
    {"tutorial", runningLesson},
    {"tutorialMove", tutorialMove},
    {"tutorialsDone", [] { return TutorialManager::Instance().statuses().finishedTutorials; }},
};

} // namespace
