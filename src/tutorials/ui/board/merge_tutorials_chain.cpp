/*
 * Decides on a pass over the board which lesson or hint the player gets next. tryTutorials asks
 * its steps in a fixed order until one answers true, which means that the pass is used up, be it
 * by a lesson, a hint or a wait. A step weighs the tutorial's progress against such things as
 * level, launches, finished tasks and free cells. Lessons start at once through begin, or after a
 * short wait through safeStartTutorial, which checks again. startHowToMerge and infoButtonTutorial
 * stand outside that order.
 */
#include "analytics/accumulated_user_info.h"
#include "analytics/analytics_manager.h"
#include "analytics/session_manager.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "board_scene/rendering/cloud_renderer.h"
#include "board_scene/rendering/table_content_renderer.h"
#include "board_scene/tasks/tasks_view.h"
#include "catalog/items_list.h"
#include "core/timer/each_second.h"
#include "economy/experience/experience_locks.h"
#include "economy/experience/experience_manager.h"
#include "economy/wallet/currency.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "task_catalog/tasks_list.h"
#include "task_catalog/tasks_package.h"
#include "tutorials/player_standing.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/board/board_train_lesson.h"
#include "tutorials/ui/board/christmas_mixer_lesson.h"
#include "tutorials/ui/board/first_merge_lessons.h"
#include "tutorials/ui/board/first_task_lessons.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"
#include "tutorials/ui/board/pointing_lessons.h"
#include "tutorials/ui/board/pop_up_lessons.h"
#include "tutorials/ui/board/second_board_lesson.h"
#include "tutorials/ui/board/sell_lesson.h"
#include "world/lines/world_task_controller.h"
#include "world/tasks/task_controller_queries.h"

#include <algorithm>

// When each lesson of the board is due, and its start. One whose moment has passed is finished
// unseen.

using namespace PlayerStanding;
using namespace TaskControllerExtensions;

namespace {

// In seconds. The board can change during the wait, so safeStartTutorial repeats its checks
// afterwards.
constexpr float START_DELAY = 0.3f;
constexpr int FIRST_CLOUD_LEVEL = 2;
constexpr int STAIRS_CLOUD_LEVEL = 20;
/// In its chain, the task that asks for an item whose source is not obvious.
constexpr int INFO_LESSON_TASK = 3;

const TutorialManager& tutorials() {
    return TutorialManager::Instance();
}

int level() {
    return LevelManager::currentLevel();
}

int launch() {
    return SessionManager::getLaunchOnTheDevice();
}

/// Finishes a tutorial that comes too late. The pass goes on.
bool passOver(TutorialProgress& tutorial) {
    tutorial.markAsFinished();
    return false;
}

// Starts without START_DELAY. The result is always true, so a step can end in a condition followed
// by && begin and report a used pass exactly when the condition holds.
template <class Lesson, class... Args>
bool begin(MergeGameRunner& gameRunner, const Ref<TutorialProgress>& tutorial, Args&&... args) {
    makeRef<Lesson>(gameRunner, tutorial, std::forward<Args>(args)...)->start();
    return true;
}

// Tasks are counted from zero, so 0 is the first of the chain and 1 the second.
bool isInitialTaskActive(int task) {
    return isBoardTaskActive(mainTasks(), TasksList::INITIAL_CHAIN, task);
}

/// The board-task tutorial whose turn it is, if any.
Ref<TutorialProgress> dueBoardTaskTutorial() {
    // If the first task is no longer active, its tutorial is finished here and the same call goes
    // on to the second. That one in turn comes too late once the lesson on the first map task is
    // finished.
    if (const auto& first = tutorials().TutorialFirstBoardTask; first->canStart()) {
        if (isInitialTaskActive(0)) {
            return first;
        }
        passOver(*first);
    }
    const auto& second = tutorials().TutorialSecondBoardTask;
    if (second->canStart() && tutorials().TutorialFirstMapTask->isFinished()) {
        passOver(*second);
    }
    return second->canStart() ? second : nullptr;
}

/// The same for the map tasks: one each for the first three, and one for a returning player.
Ref<TutorialProgress> dueMapTaskTutorial() {
    const Ref<TutorialProgress> inOrder[] = {tutorials().TutorialFirstMapTask,
                                             tutorials().TutorialSecondTask,
                                             tutorials().TutorialThirdTask};
    // The position in the list is the number of map tasks that must be done. The first tutorial
    // that can still start decides the answer, so one call passes over at most one: with two tasks
    // done and none of the three taught, the first call finishes the first, the next call the
    // second, and the one after returns the third. With fewer tasks done than the position,
    // nothing is finished and nothing is due.
    for (int index = 0; const Ref<TutorialProgress>& tutorial : inOrder) {
        if (tutorial->canStart()) {
            if (mapTasksDone() > index) {
                passOver(*tutorial);
            }
            return mapTasksDone() == index ? tutorial : nullptr;
        }
        ++index;
    }
    const auto& fourth = tutorials().TutorialFourthTask;
    if (!fourth->canStart() || launch() <= 2) {
        return nullptr;
    }
    // Due if at least two map tasks are active and at least two can be paid for, or if the single
    // active one can. With three active, two affordable ones are enough and one is not.
    const int active = Lists::count(mainTasks().activeMapTasks().value());
    const int affordable = readyToFinishWithCurrentCurrency(mainTasks(), CurrencyType::Coins);
    return (active > 1 && affordable > 1) || (active == 1 && affordable == 1) ? fourth : nullptr;
}

// The result points into the board's own list, so it must not outlive a change to that list. It is
// null if no cloud has the level, and the first match if several have.
const TableCloudInfo* cloudOfLevel(const IMergeTableController& board, int cloudLevel) {
    const auto cloud = std::ranges::find(board.clouds(), cloudLevel, &TableCloudInfo::level);
    return cloud == board.clouds().end() ? nullptr : &*cloud;
}

/// The least valuable item that the player could do without.
const MergeCell* findItemToSell(const MergeGameRunner& gameRunner) {
    const MergeRules& rules = gameRunner.mergeRules();
    // The blocked check stands first, because the checks after it dereference the item.
    // Generators, boosters and items that a task requires are left out even if they could be sold.
    const auto spare = gameRunner.mergeMechanics().findCells([&](const MergeCell& cell) {
        return !rules.isBlockedContent(cell) && rules.isItemSellable(*cell.item()) &&
               !MergeRules::isGeneratorGroup(*cell.item()) &&
               !MergeRules::isBoosterGroup(*cell.item()) && !rules.hasItemRequiredForTask(cell);
    });
    const auto rarity = [](const MergeCell* cell) { return cell->item()->rarity; };
    // An empty range has no minimum, so it is caught first. Among equals the first found wins: of
    // rarities 3, 1 and 1, the cell with the first 1.
    return spare.empty() ? nullptr : std::ranges::min(spare, {}, rarity);
}

} // namespace

// Checks the feature switch itself and starts the lesson without delay. On a false answer the
// tutorial is unchanged and can be tried again.
bool MergeTutorialsLogic::startHowToMerge() {
    const Ref<TutorialProgress>& tutorial = TutorialManager::Instance().TutorialHowToMerge;
    if (!gameRunner_->features().mainTutorials || !tutorial->canStart() ||
        !MergeTutorial_HowToPlay::canStartTutorial(*gameRunner_)) {
        return false;
    }
    makeRef<MergeTutorial_HowToPlay>(*gameRunner_, tutorial)->start();
    return true;
}

// The callback holds the lesson and its tutorial by reference, so both live through the wait. If
// the board has gone, is covered or cannot take a lesson by then, abandon undoes the plan so that
// the lesson can be picked again, and isPassOwed_ notes that a pass is still to be made.
void MergeTutorialsLogic::safeStartTutorial(const Ref<MergeLevelTutorial>& lesson,
                                            TutorialProgress& tutorial) {
    const auto startIfStillDue = [this, lesson, tutorial = Ref(&tutorial)] {
        if (tutorial->isActive() || tutorial->isFinished()) {
            return; // An earlier pass has planned the same lesson.
        }
        if (gameRunner_ && canStartTutorial() && !isCovered()) {
            gameRunner_->animationsLogic().hideTutorialArrow();
            lesson->start();
        } else {
            tutorial->abandon();
            isPassOwed_ = true;
        }
    };
    EachSecond::waitSeconds(START_DELAY, {this, startIfStillDue});
}

// The order is the priority, since || stops at the first true. A false answer does not mean that
// nothing has happened: a step may have finished a late tutorial, and showPendingItemsTutorial
// shows its hint and still answers false.
bool MergeTutorialsLogic::tryTutorials() {
    return firstGeneratorTutorial() || firstBoardTaskTutorial() || thirdBoardTutorialHint() ||
           firstMapTaskTutorial() || showSecondTaskGeneratorHint() || showExperienceTutorial() ||
           showDecorationChestHint() || showPendingItemsTutorial() || inventoryTutorial() ||
           christmasMixerTutorial() || showShopButtonTutorial() || cloudTutorial() ||
           showTaskInfoButtonTutorial() || showSellButtonTutorial() || showSecondBoardTutorial() ||
           showTrainShipmentsTutorial();
}

// Nothing else is taught while this lesson waits for its generator, for energy or for space.
bool MergeTutorialsLogic::firstGeneratorTutorial() {
    const auto& tutorial = tutorials().TutorialGeneratorsUsage;
    if (!tutorial->canStartAfresh()) {
        return false;
    }
    if (MergeTutorial_GeneratorUsage::canStart(*gameRunner_)) {
        begin<MergeTutorial_GeneratorUsage>(*gameRunner_, tutorial);
    }
    return true;
}

bool MergeTutorialsLogic::firstBoardTaskTutorial() {
    const auto& first = tutorials().TutorialFirstBoardTask;
    const auto& second = tutorials().TutorialSecondBoardTask;
    if (second->isFinished()) {
        return false;
    }
    const Ref<TutorialProgress> due = dueBoardTaskTutorial();
    // A progress id of 0 means that the lesson is not planned yet. Setting it to 1 before the
    // delay keeps a pass that comes during the wait from planning it again; such a pass goes on to
    // the hints below.
    if (due && due->progressId() == 0 && hasTaskToHandIn()) {
        due->setProgressId(1);
        // Clears the merge hint, so that it does not draw the player away from the lesson about to
        // start.
        mechanics().gameState.setHint({});
        safeStartTutorial(makeRef<MergeTutorial_FirstBoardTask>(*gameRunner_, due, due == first),
                          *due);
        return true;
    }
    if (isInitialTaskActive(0) && !first->isFinished()) {
        return showHintTowardsTask("makeup-item");
    }
    return isInitialTaskActive(1) && !second->isFinished() && showHintTowardsTask("spa-item");
}

// The preferred item is set even if there is nothing to point at. A merge goes before a click on
// the generator, and the generator is shown only under the conditions of its own lesson. hintA and
// hintB are taken to be set together, as only the first is checked. The answer is true in any
// case, so the lessons further down wait.
bool MergeTutorialsLogic::showHintTowardsTask(std::string_view groupId) {
    mechanics().preferredGeneratedItem = ItemsList::Instance().getItem(groupId, 0);
    const MergeGameState& state = mechanics().gameState;
    if (state.hintA) {
        gameRunner_->animationsLogic().showTutorialMerge(*state.hintA, *state.hintB);
    } else if (state.generatorPoint && MergeTutorial_GeneratorUsage::canStart(*gameRunner_)) {
        gameRunner_->animationsLogic().showTutorialClick(*state.generatorPoint);
    }
    return true;
}

bool MergeTutorialsLogic::thirdBoardTutorialHint() {
    const auto& tutorial = tutorials().TutorialThirdBoardTask;
    if (!tutorial->canStart()) {
        return false;
    }
    if (boardTasksDone() > 3) {
        return passOver(*tutorial);
    }
    // Counted from zero, 2 is the third task. While it is not active or cannot be finished yet,
    // the step declines and the pass goes on.
    const Ref<LevelTask> task = getActiveBoardTask(mainTasks(), TasksList::INITIAL_CHAIN, 2);
    return task && mainTasks().canFinishTask(*task) &&
           begin<MergeTutorial_ThirdBoardTaskHint>(*gameRunner_, tutorial);
}

// A due tutorial is not enough: at least one map task must be ready to finish. The lesson is built
// with the number of map tasks done at this moment, though it starts after the delay.
bool MergeTutorialsLogic::firstMapTaskTutorial() {
    const Ref<TutorialProgress> due = dueMapTaskTutorial();
    if (!due || due->progressId() != 0 || mainTasks().readyToFinishMapTasks().value() == 0) {
        return false;
    }
    due->setProgressId(1);
    mechanics().gameState.setHint({});
    safeStartTutorial(makeRef<MergeTutorial_FirstMapTask>(*gameRunner_, due, mapTasksDone()), *due);
    return true;
}

// Due while exactly one map task is done. With more of them the step declines without finishing
// the tutorial.
bool MergeTutorialsLogic::showSecondTaskGeneratorHint() {
    const auto& tutorial = tutorials().TutorialSecondGeneratorUsage;
    return tutorial->canStart() && mapTasksDone() == 1 &&
           begin<MergeTutorial_SecondGeneratorUsage>(*gameRunner_, tutorial);
}

bool MergeTutorialsLogic::showExperienceTutorial() {
    const auto& tutorial = tutorials().TutorialMergeExperience;
    if (!tutorial->canStart()) {
        return false;
    }
    if (level() > 1) {
        return passOver(*tutorial);
    }
    if (!MergeTutorial_Experience::canStartTutorial(*gameRunner_)) {
        return false;
    }
    // No progress id is set here, so several passes can plan this lesson during the delay.
    // safeStartTutorial drops the others once one of them has started.
    safeStartTutorial(makeRef<MergeTutorial_Experience>(*gameRunner_, tutorial), *tutorial);
    return true;
}

bool MergeTutorialsLogic::showDecorationChestHint() {
    const auto& tutorial = tutorials().TutorialDecorationChest;
    if (!tutorial->canStart()) {
        return false;
    }
    if (boardTasksDone() > 5) {
        passOver(*tutorial);
    }
    const MergeItem* chest = ItemsList::Instance().getItem("chest-gift-clothes-creator", 0);
    const auto cells =
        mechanics().findCells([chest](const MergeCell& cell) { return cell.item() == chest; });
    // This is an arrow and not a lesson, so the tutorial is not marked as started and the arrow
    // can come back on a later pass. It needs an opened chest, a free cell on the board and no
    // task waiting to be handed in. The empty check must come first, as front() is read after it.
    if (cells.empty() || !mechanics().tableHasEmptyCells() ||
        !MergeRules::isLockedChestOpened(*cells.front()->content) || hasTaskToHandIn()) {
        return false;
    }
    gameRunner_->animationsLogic().showTutorialClick(cells.front()->coordinates);
    return true;
}

// Returns false even when it shows its hint, so the hint does not use up the pass and a lesson
// further down can still begin.
bool MergeTutorialsLogic::showPendingItemsTutorial() {
    const auto& tutorial = tutorials().TutorialPendingItems;
    if (!tutorial->canStart()) {
        return false;
    }
    if (mapTasksDone() > 3) {
        return passOver(*tutorial);
    }
    if (!gameRunner_->table().pendingContent.empty() && mechanics().tableHasEmptyCells()) {
        gameRunner_->animationsLogic().showTutorialPendingContent();
    }
    return false;
}

// Judges by the hint held in the game state, without searching for a merge itself.
bool MergeTutorialsLogic::isBoardStuck() const {
    return !mechanics().gameState.hintA && !mechanics().tableHasEmptyCells();
}

bool MergeTutorialsLogic::inventoryTutorial() {
    const auto& tutorial = tutorials().TutorialInventory;
    if (!tutorial->canStartAfresh()) {
        return false;
    }
    // From level 2 the board must be stuck; from level 5 fewer than two free cells are enough.
    // With one cell free, level 4 waits and level 5 is taught.
    const bool needsRoom = (level() >= 2 && isBoardStuck()) ||
                           (level() > 4 && mechanics().countEmptyCellsOnTable() < 2);
    if (!needsRoom) {
        return false;
    }
    tutorial->setProgressId(1);
    return begin<MergeTutorial_Inventory>(*gameRunner_, tutorial);
}

// The lesson takes a cell and no tutorial, so begin does not fit it. canStart must hold before the
// mixer is looked up, because the cell is dereferenced without a further check.
bool MergeTutorialsLogic::christmasMixerTutorial() {
    if (!MergeTutorial_ChristmasMixer::canStart(*gameRunner_)) {
        return false;
    }
    const MergeCell* mixer =
        mechanics().getActiveMixerGenerator(MergeTutorial_ChristmasMixer::christmasMixer());
    makeRef<MergeTutorial_ChristmasMixer>(*gameRunner_, mixer->coordinates)->start();
    return true;
}

bool MergeTutorialsLogic::showShopButtonTutorial() {
    const auto& tutorial = tutorials().TutorialShop;
    // The lesson is given at levels 4 to 10, from the third launch on. As the launch check comes
    // first, a player of level 11 also keeps the tutorial open until that launch.
    if (!tutorial->canStartAfresh() || level() <= 3 || launch() <= 2) {
        return false;
    }
    return level() >= 11 ? passOver(*tutorial) : begin<MergeTutorial_Shop>(*gameRunner_, tutorial);
}

bool MergeTutorialsLogic::cloudTutorial() {
    const auto& tutorial = tutorials().TutorialCloud;
    if (!tutorial->canStart() || level() < FIRST_CLOUD_LEVEL) {
        return false;
    }
    if (level() > FIRST_CLOUD_LEVEL) {
        return passOver(*tutorial);
    }
    const IMergeTableController& board = gameRunner_->mergeTableController();
    const TableCloudInfo* cloud = cloudOfLevel(board, FIRST_CLOUD_LEVEL);
    if (!cloud) {
        return false;
    }
    // A cloud that is not ready to be unlocked gives the lesson nothing to point at, so the
    // tutorial is closed for good. A missing widget below is different: the step just declines,
    // and a later pass can try again.
    if (!board.cloudsLocks().isReadyToBeUnlocked(cloud->cloudId)) {
        return passOver(*tutorial);
    }
    CloudRenderer* widget = scene_->mergeAnimation().contentRenderer().getCloudRenderer(*cloud);
    return widget && begin<MergeTutorial_Cloud>(*gameRunner_, tutorial, widget->button());
}

bool MergeTutorialsLogic::showTaskInfoButtonTutorial() {
    const auto& tutorial = tutorials().TutorialTaskInfoButton;
    if (!tutorial->canStart() || level() <= 1) {
        return false;
    }
    const ITaskController* tasks = gameRunner_->mergeRules().getTaskController();
    // With no task controller, or with the task already done, the lesson has no subject left and
    // is finished. If the task is still to come, the step declines and leaves the tutorial open.
    if (!tasks || isBoardMainTaskDone(*tasks, TasksList::CLOTHES_CHAIN_1, INFO_LESSON_TASK)) {
        return passOver(*tutorial);
    }
    const auto task = getActiveBoardTask(*tasks, TasksList::CLOTHES_CHAIN_1, INFO_LESSON_TASK);
    if (!task) {
        return false;
    }
    // A widget that is still to come brings another pass with it.
    if (IBoardSingleTaskWidget* widget = scene_->tasksView().getWidget(*task)) {
        begin<MergeTutorial_TaskInfoButton>(*gameRunner_, tutorial, *widget);
    }
    return true;
}

bool MergeTutorialsLogic::showSellButtonTutorial() {
    const auto& tutorial = tutorials().TutorialSellButton;
    if (!tutorial->canStart() || !tutorials().TutorialInventory->isFinished()) {
        return false;
    }
    // Like the inventory's test, but later: stuck from level 3, or at most one free cell from
    // level 7. The search for an item runs only if room is needed, and finding none means no
    // lesson on this pass.
    const bool needsRoom = (level() >= 3 && isBoardStuck()) ||
                           (level() >= 7 && mechanics().countEmptyCellsOnTable() <= 1);
    const MergeCell* cell = needsRoom ? findItemToSell(*gameRunner_) : nullptr;
    return cell && begin<MergeTutorial_SellButton>(*gameRunner_, tutorial, cell->coordinates);
}

bool MergeTutorialsLogic::showSecondBoardTutorial() {
    const auto& tutorial = tutorials().TutorialSecondBoard;
    const IMergeTableController& board = gameRunner_->mergeTableController();
    // Below the stairs' level, or away from floor 0, the tutorial stays open for a later pass, and
    // so it does while the cloud is missing or locked.
    if (!tutorial->canStart() || level() < STAIRS_CLOUD_LEVEL ||
        board.currentFloor().value() != 0) {
        return false;
    }
    const TableCloudInfo* cloud = cloudOfLevel(board, STAIRS_CLOUD_LEVEL);
    if (!cloud || board.cloudsLocks().isLocked(cloud->cloudId)) {
        return false;
    }
    constexpr Point UPSTAIRS{0, 0, 1};
    // The third coordinate is the floor, so both searches begin upstairs. The floor counts as
    // unused if a free cell is found and no filled one. At level 21, or with something already up
    // there, the lesson is passed over.
    const bool isUnused =
        mechanics().findNearestFreeCell(UPSTAIRS) && !mechanics().findNearestFilledCell(UPSTAIRS);
    return level() == STAIRS_CLOUD_LEVEL && isUnused
               ? begin<MergeTutorial_SecondBoard>(*gameRunner_, tutorial)
               : passOver(*tutorial);
}

// Needs 20 finished board tasks and the second launch. One earlier click on the info button is
// proof enough that the player knows it, and finishes the tutorial. If the selected cell holds no
// energy generator, nothing happens and the tutorial stays open.
void MergeTutorialsLogic::infoButtonTutorial() {
    const auto& tutorial = tutorials().TutorialInfoButton;
    const Ref<AccumulatedUserInfo> user = AnalyticsManager::Instance().userInfo();
    if (!user || !tutorial->canStart() || boardTasksDone() < 20 || launch() <= 1) {
        return;
    }
    if (user->infoButtonClicks > 0) {
        passOver(*tutorial);
        return;
    }
    const MergeCell* cell = mechanics().getSelectedCell();
    if (cell && !gameRunner_->mergeRules().isBlockedContent(*cell) &&
        cell->item()->productionMode == MergeItem::ProductionMode::EnergyProduction) {
        begin<MergeTutorial_InfoButton>(*gameRunner_, tutorial);
    }
}

// The provider hands over a finished lesson object, or null if none is due. As the start is
// delayed, the board is checked once more before the lesson shows.
bool MergeTutorialsLogic::showTrainShipmentsTutorial() {
    const Ref<TutorialProgress>& tutorial = tutorials().TutorialTrainShipments;
    const Ref<MergeLevelTutorial> lesson =
        Provided<IBoardTrainLesson>::get().lessonIfDue(*gameRunner_, tutorial);
    if (!lesson) {
        return false;
    }
    safeStartTutorial(lesson, *tutorial);
    return true;
}
