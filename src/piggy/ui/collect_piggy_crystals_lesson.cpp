/*
 * Runs a lesson of one step: a click pointer is shown at the given cell, and the lesson passes
 * when the board logic reports that the matching item was collected.
 */
#include "piggy/ui/collect_piggy_crystals_lesson.h"

#include "board/game/merge_game_runner.h"
#include "board/model/merge_table.h"
#include "catalog/items_list.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/ui/board/merge_tutorials_logic.h"

Tutorial_CollectPiggyCrystals::Tutorial_CollectPiggyCrystals(MergeGameRunner& gameRunner,
                                                             Point piggyCell)
    : MergeLevelTutorial(gameRunner, TutorialManager::Instance().TutorialPiggyBankCollectCrystals),
      piggyCell_(piggyCell) {}

const MergeItem* Tutorial_CollectPiggyCrystals::piggyItem() {
    return ItemsList::Instance().getItem("piggy-item", 2);
}

void Tutorial_CollectPiggyCrystals::onStart() {
    progress().setProgressId(1);
    // The handler is in place before the player is prompted, so the tap that answers the pointer
    // is heard.
    logic().signalOnItemCollected.subscribe(context_,
                                            [this](const MergeCell& cell) { onCollected(cell); });
    showPiggyItem();
}

void Tutorial_CollectPiggyCrystals::showPiggyItem() {
    gameRunner().animationsLogic().showTutorialClick(piggyCell_);
}

void Tutorial_CollectPiggyCrystals::onCollected(const MergeCell& cell) {
    // Items are compared by their catalog pointer, so collecting a different item leaves the
    // lesson running. Content is checked before the cell is asked for its item.
    if (cell.content && cell.item() == piggyItem()) {
        passed();
    }
}
