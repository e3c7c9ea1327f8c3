#include "app/map/choose_level_scene.h"
#include "backend/pending/api_pending_actions.h"
#include "board_scene/merge_level_scene.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_statuses.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"
#include "world/tasks/task_controller_queries.h"

namespace {

/// A lesson lasts no longer than its scene, so opening that anew ends it wherever it stands.
void endRunningLesson(Driver& driver) {
    TutorialManager& tutorials = TutorialManager::Instance();
    const bool wasActive = tutorials.isTutorialActive();
    tutorials.stopActiveTutorial();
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

const Command COMMANDS[] = {
    {"given tutorials done", givenTutorialsDone},
    {"given tutorial ID unfinished", givenTutorialDue},
};

const StateKey STATE_KEYS[] = {
    {"tutorial", [] { return TutorialManager::Instance().activeTutorial(); }},
    {"tutorialsDone", [] { return TutorialManager::Instance().statuses().finishedTutorials; }},
};

} // namespace
