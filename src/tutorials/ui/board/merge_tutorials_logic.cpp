/*
 * Decides, for one open board, whether a lesson or a merge hint may come up after something
 * happens in the game. Game events arrive through the on... methods, most of which relay them to
 * running lessons by signal. onMoveEnd is the main pass: it tries the table's own lesson, then the
 * chain in tryTutorials, then the initial merge help. A pass that finds the board covered is noted
 * in isPassOwed_ and asked for again when a pop-up hides. Both start gates stay closed until
 * allowTutorials has been called.
 */
#include "tutorials/ui/board/merge_tutorials_logic.h"
#include "board/tables/table_tutorial.h"

#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "app/scenes/pop_up.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_table_features.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "tutorials/player_standing.h"
#include "tutorials/tutorial_manager.h"

namespace {

constexpr float MERGE_HELP_DELAY = 1;
constexpr int MAX_MERGES_WITH_HELP = 14;
constexpr int MAX_MAP_TASKS_WITH_HELP = 1;

/// It takes no slot, but it does hold the screen.
bool isBubbleLessonRunning() {
    // Step 0 means not begun, so the lesson counts as running from step 1 until it is finished.
    const TutorialProgress& bubble = *TutorialManager::Instance().TutorialBubbleUnlock;
    return bubble.progressId() > 0 && !bubble.isFinished();
}

} // namespace

void MergeTutorialsLogic::install(MergeLevelScene& scene) {
    const auto logic = makeRef<MergeTutorialsLogic>(scene);
    scene.manager()->setTutorialsLogic(logic);
    // Each pop-up gets its own hide listener as it opens, so onPopUpHidden runs for all of them
    // and isPassOwed_ decides whether anything follows.
    scene.signalOnPopUpOpened.AddListener(
        logic.get(), [self = logic.get()](const Ref<PopUp>& popUp) {
            popUp->signalOnHide.AddListener(self, [self] { self->onPopUpHidden(); });
        });
}

MergeTutorialsLogic* MergeTutorialsLogic::of(const MergeGameRunner& gameRunner) {
    // Null when the runner holds another kind of IBoardTutorials, so callers must test the result.
    return dynamic_cast<MergeTutorialsLogic*>(&gameRunner.tutorialsLogic());
}

MergeTutorialsLogic::MergeTutorialsLogic(MergeLevelScene& scene)
    : scene_(&scene), gameRunner_(scene.manager()) {}

MergeLevelScene& MergeTutorialsLogic::scene() const {
    return *scene_;
}

MergeMechanics& MergeTutorialsLogic::mechanics() const {
    return gameRunner_->mergeMechanics();
}

const TutorialProgress* MergeTutorialsLogic::lessonOnScreen() const {
    return lessonOnScreen_.get();
}

void MergeTutorialsLogic::holdScreenFor(TutorialProgress& lesson) {
    lessonOnScreen_ = &lesson;
}

void MergeTutorialsLogic::releaseScreenOf(const TutorialProgress& lesson) {
    // If lesson B has called holdScreenFor after lesson A, a late release by A leaves B in place.
    if (lessonOnScreen_.get() == &lesson) {
        lessonOnScreen_ = nullptr;
    }
}

void MergeTutorialsLogic::onCellSelected() {
    // This lesson starts outside the pass of onMoveEnd. A selection made while the board is
    // covered is dropped and leaves no pass owed.
    if (canStartTutorial() && !isCovered()) {
        infoButtonTutorial();
    }
}

void MergeTutorialsLogic::onItemProduced(const MergeCell& cell) {
    // Forgets the last merge, so that playMergeTutorial cannot count it once something else was
    // produced. It comes before the signal, so listeners already work with the new state.
    lastMergeItem_ = nullptr;
    signalOnItemProduced.emit(cell);
}

void MergeTutorialsLogic::onItemMerged(const MergeItem& result) {
    // Kept as an address, because playMergeTutorial compares items by identity and not by content.
    lastMergeItem_ = &result;
    signalOnItemMerged.emit(&result);
}

void MergeTutorialsLogic::onPendingContentCollected(const MergeItem&) {
    if (areTutorialAllowed_) {
        TutorialManager::Instance().TutorialFullPocket->setProgressId(1);
    }
}

void MergeTutorialsLogic::onMoveEnd(MergeGameState&) {
    // The old arrow goes first; hidden any later, it could take away one that a listener or a
    // lesson shows in this same pass.
    gameRunner_->animationsLogic().hideTutorialArrow();
    signalOnMoveEnd.emit();

    // An event board's own lesson comes first, and ends the pass when it starts.
    if (canStartTableTutorial()) {
        if (const Ref<ITableTutorial> lesson = gameRunner_->mergeTableController().tableTutorial();
            lesson && lesson->showTutorial(*gameRunner_)) {
            return;
        }
    }
    if (!canStartTutorial()) {
        return;
    }
    // Rewritten by each pass that gets this far, so an uncovered one clears the debt. The earlier
    // returns leave the flag as it was.
    isPassOwed_ = isCovered();
    if (isPassOwed_ || tryTutorials()) {
        return;
    }
    mechanics().preferredGeneratedItem = nullptr;
    // True means that help is scheduled, not yet shown, and it already keeps the routes from being
    // displayed in this pass.
    if (!showInitialMergeHelp()) {
        gameRunner_->signalDisplayInGameRoutes.emit();
    }
}

bool MergeTutorialsLogic::canStartTableTutorial() const {
    // Asks for neither features().mainTutorials nor a free slot, so a board with the main lessons
    // switched off can still run its table's own.
    return areTutorialAllowed_ && !isTaskPopUpOpened_ && BackendTime::isTimeValid();
}

// Without server time the game is about to reload, and its managers may be gone already.
bool MergeTutorialsLogic::canStartTutorial() const {
    // The order counts: && stops at a failed time check, before the runner or TutorialManager is
    // touched.
    return areTutorialAllowed_ && !isTaskPopUpOpened_ && BackendTime::isTimeValid() &&
           gameRunner_->features().mainTutorials &&
           !TutorialManager::Instance().isTutorialActive() && !isBubbleLessonRunning();
}

bool MergeTutorialsLogic::isCovered() const {
    return !scene_->popUps().empty() || PopUp::isOpenPending() || !scene_->isActiveScene();
}

void MergeTutorialsLogic::onPopUpHidden() {
    if (isPassOwed_ && gameRunner_) {
        gameRunner_->refreshTutorials();
    }
}

bool MergeTutorialsLogic::playMergeTutorial(TutorialProgress& status,
                                            const MergeItems& tutorialItems) {
    // With items A, B, C lastStep is 2. Step 0 hints at pairs of A; once B is merged the step
    // becomes 1 and pairs of B are shown; once C is merged it becomes 2 and the tutorial finishes.
    // A list of one item, or none, finishes at once.
    const int lastStep = Lists::count(tutorialItems) - 1;
    if (status.progressId() < lastStep &&
        lastMergeItem_ == tutorialItems[status.progressId() + 1]) {
        status.setProgressId(status.progressId() + 1);
    }
    if (status.progressId() >= lastStep) {
        status.markAsFinished();
        return false;
    }
    return showMergeHintForItem(*tutorialItems[status.progressId()]);
}

bool MergeTutorialsLogic::showMergeHintForItem(const MergeItem& item,
                                               std::optional<Point> pointAPreference) {
    MergeGameState& state = mechanics().gameState;
    const auto hint = state.hintBuilder.getHint(pointAPreference, {}, &item);
    if (hint) {
        state.setHint(hint);
        gameRunner_->animationsLogic().showTutorialMerge(hint->first, hint->second);
    }
    return hint.has_value();
}

bool MergeTutorialsLogic::canShowInitialMergeHelp() const {
    const Ref<AccumulatedUserInfo> user = AnalyticsManager::Instance().userInfo();
    return !TutorialManager::Instance().isTutorialActive() && user &&
           user->mergedItems <= MAX_MERGES_WITH_HELP && !PlayerStanding::hasTaskToHandIn() &&
           PlayerStanding::mapTasksDone() <= MAX_MAP_TASKS_WITH_HELP;
}

bool MergeTutorialsLogic::showInitialMergeHelp() {
    const MergeGameState& state = mechanics().gameState;
    if (!canShowInitialMergeHelp() || !(state.hintA || state.generatorPoint)) {
        return false;
    }
    // The targets are copied now and compared after the delay, so a hint that has changed
    // meanwhile is not pointed at.
    const auto showIfUnchanged = [this, a = state.hintA, b = state.hintB,
                                  generator = state.generatorPoint] {
        if (!gameRunner_ || !canStartTutorial() || !canShowInitialMergeHelp()) {
            return;
        }
        const MergeGameState& now = mechanics().gameState;
        if (a && now.hintA == a && now.hintB == b) {
            gameRunner_->animationsLogic().showTutorialMerge(*a, *b);
        } else if (!a && now.generatorPoint == generator && mechanics().tableHasEmptyCells()) {
            // Without a pair the guard above has made sure of a generator, so it can be
            // dereferenced. A click is suggested only while the board has an empty cell.
            gameRunner_->animationsLogic().showTutorialClick(*generator);
        }
    };
    scene_->mergeAnimation().tween().delayTime(MERGE_HELP_DELAY, weakly(this, showIfUnchanged));
    return true;
}
