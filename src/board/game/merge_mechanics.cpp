/*
 * Turns touches into changes of the working board: taps select, produce, consume or open, while
 * drags move, merge, swap, charge, store or fly back. A drop tries the special outcomes first and
 * falls through to a swap. Cells are emptied or filled at once, and the presentation is told to
 * animate the change. A completed move ends in onMoveMade, which lets producers fill free cells,
 * recalculates the state, saves, and informs tutorials and mixers. Refused drops skip that pass,
 * since the board is as it was. The selection is a raw pointer into the table, shared by taps,
 * drags and the info panel.
 */
#include "board/game/merge_mechanics.h"

#include <utility>

#include "analytics/analytics_manager.h"
#include "board/board_screens.h"
#include "board/game/board_presentation.h"
#include "board/game/board_tutorials.h"
#include "board/game/merge_floors_logic.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_monetization_logic.h"
#include "board/game/merge_table_events_logic.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/translation.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "task_catalog/task_types.h"

// rules_ is read through the controller_ member, because the parameter has been moved from by
// then. So controller_ must stay declared before rules_.
MergeMechanics::MergeMechanics(MergeGameRunner& gameRunner, Ref<MergeTable> table,
                               Ref<IMergeTableController> controller)
    : gameRunner_(&gameRunner), table_(std::move(table)), controller_(std::move(controller)),
      rules_(&controller_->mergeRules()) {}

BoardPresentation& MergeMechanics::view() const {
    return gameRunner_->animationsLogic();
}

int MergeMechanics::currentFloor() const {
    return controller_->currentFloor().value();
}

void MergeMechanics::triggerTouchStart(Point point) {
    // A touch on the selected cell leaves its pop-up alone, so that triggerClick can toggle it.
    // Off the cells getCell gives null, which counts as a touch elsewhere.
    if (selectedCell_ != getCell(point)) {
        hideItemPopUp(selectedCell_);
    }
    if (table_->isInTable(point)) {
        signalOnBoardTouched.emit();
    }
}

void MergeMechanics::triggerClick(Point point) {
    MergeCell* cell = getCell(point);
    if (!hasSomethingInCell(cell)) {
        return;
    }
    refreshCellContent(*cell);
    // On a first tap selectByTap shows the pop-up afterwards in any case, so this toggle matters
    // for repeated taps on the selected cell.
    if (rules_->hasPopUpLogic(*cell) &&
        !MergeItemRequirementExtensions::isRequirementComplete(cell->content->requiredItems)) {
        view().invertPopUpState(*cell->content);
    }
    if (cell == selectedCell_) {
        triggerSecondClick(*cell);
    } else {
        selectByTap(*cell);
    }
    tryToOpenTrainTaskPopUp(*cell);
}

void MergeMechanics::tryToOpenTrainTaskPopUp(const MergeCell& cell) {
    // The content is tested again because the second click that ran before this may have consumed
    // it.
    if (cell.content && cell.item() && !rules_->isBlockedContent(cell) &&
        rules_->getItemRequirementState(cell.item()->serializeId()) ==
            ItemRequirementState::TrainRequirement) {
        Provided<IBoardScreens>::get().openTrainDeliveries();
    }
}

// Tries the outcomes in turn: produce, consume, open the chest. openChest works on the selected
// cell, which is this one, since triggerClick comes here for no other. Producing leaves the
// after-move pass to this method.
void MergeMechanics::triggerSecondClick(MergeCell& cell) {
    refreshCellContent(cell);
    // Collecting an item and opening a chest end the move by themselves.
    if (produceItemsOnClick(cell)) {
        onMoveMade();
    } else if (!consumeCellContent(cell)) {
        openChest();
    }
}

void MergeMechanics::selectByTap(MergeCell& cell) {
    hideItemPopUp(selectedCell_);
    makeCellSelected(&cell);
    // Selecting refreshes the cell and may let it produce, so the content that was tapped can be
    // gone by now.
    if (!cell.content) {
        return;
    }
    view().showSelectionAnimation(*cell.content);
    // openChest makes the same test, so a second tap on this chest shows the message again.
    if (rules_->isChestLockedNow(cell) && !getLockedChestInfo(cell)->canBeOpened) {
        view().showMessage(anotherChestOpeningToast());
    }
    if (rules_->hasPopUpLogic(cell)) {
        view().showItemPopUp(*cell.content);
    }
}

// Null clears the selection. The pointer is set before the signal and the tutorials run, so that
// they find the new cell selected.
void MergeMechanics::makeCellSelected(MergeCell* cell) {
    selectedCell_ = cell;
    if (cell) {
        signalOnCellSelected.emit(*cell);
        view().setCellSelectionPoint(*cell);
        gameRunner_->tutorialsLogic().onCellSelected();
    }
    updateActiveCellInfo();
}

// Removes the marker without refreshing the info panel, unlike makeCellSelected(nullptr), which
// goes through updateActiveCellInfo.
void MergeMechanics::unselectActiveCell() {
    selectedCell_ = nullptr;
    view().removeCellSelection();
}

void MergeMechanics::updateActiveCellInfo() {
    MergeCell* cell = getSelectedCell();
    if (!cell) {
        // With nothing selected, the panel is told whether there is a sale to undo.
        view().hideSelectedCell(undoContent_ != nullptr);
        return;
    }
    // This reference keeps the content alive for the two view calls below, even if producing or
    // refreshing takes it out of the cell.
    const Ref<MergeCellContent> content = cell->content;
    MergeItemInfo info = rules_->getMergeItemInfo(*cell);
    info.lockedChestInfo = getLockedChestInfo(*cell);
    produceItemsOnEmptySpace(*cell);
    refreshCellContent(*cell);
    view().setSelectedCellInfo(*content->item, info);
    view().updateSelectedCellActions(content, info);
}

void MergeMechanics::onDragStart() {
    unselectActiveCell();
    view().onMoveStart();
}

void MergeMechanics::triggerDrag(Point from, Point to, SpecialDropPoint specialDropPoint) {
    const MergeCell* fromCell = getCell(from);
    if (!hasSomethingInCell(fromCell)) {
        Log::error("[Caught] From Cell content missing {0}, {1}", from.toString(),
                   enumName(specialDropPoint));
        return;
    }
    MergeFloorsLogic& floors = gameRunner_->floorsLogic();
    // Stairs come before the cell lookup, because getCell gives null there and the item would look
    // as if it were off the board.
    if (floors.inStairsZone(to)) {
        floors.handleTransitionStatus(*fromCell, to);
        return;
    }
    floors.refreshStairs();

    const MergeCell* target = getCell(to);
    const bool isOverInventory =
        specialDropPoint == SpecialDropPoint::Inventory && controller_->features().inventory;
    // The cell that the drag started from is excluded, as its content would otherwise match
    // itself.
    const bool isOverMatch =
        target != fromCell && hasSomethingInCell(target) &&
        (getMergedItem(*fromCell, *target) || rules_->canApplyBoosterToItem(*fromCell, *target));
    view().setContentMergeable(*fromCell->content, isOverInventory || isOverMatch);
}

// Null means that the two do not merge. Both cells must hold the same item, and the target's
// content must also allow merging, so both need content.
const MergeItem* MergeMechanics::getMergedItem(const MergeCell& dragged,
                                               const MergeCell& target) const {
    if (dragged.item() != target.item() || !MergeRules::canMergeWith(*target.content)) {
        return nullptr;
    }
    return MergeRules::getProducedOnMerge(*dragged.content);
}

void MergeMechanics::triggerDrop(Point from, Point to) {
    MergeCell* fromCell = getCell(from);
    if (!hasSomethingInCell(fromCell)) {
        return;
    }
    view().setContentMergeable(*fromCell->content, false);

    MergeCell* target = getCell(to);
    if (!target) {
        dropOffTheCells(*fromCell, to);
    } else if (target->content && target != fromCell) {
        dropOnItem(*fromCell, *target);
    } else {
        // Also reached when the item is dropped on its own cell. The content is then taken out and
        // put back, and the drop still counts as a move, which ends the offer to undo a sale.
        moveContent(*fromCell, *target);
        makeCellSelected(target);
        onMoveMade();
    }
}

// Handles points without a usable cell, such as stairs. If the floors logic takes the item, it has
// left this floor and nothing stays selected; otherwise it flies back and no move is counted.
void MergeMechanics::dropOffTheCells(MergeCell& from, Point to) {
    if (!gameRunner_->floorsLogic().tryTransitionItem(from, to)) {
        flyContentBack(from);
        return;
    }
    makeCellSelected(nullptr);
    gameRunner_->tutorialsLogic().onItemMovedBetweenFloors();
    onMoveMade();
}

// The order decides the outcome. Merging comes first, so two equal boosters merge instead of one
// being applied, and a blocked target can still be merged into if its content allows it. A booster
// that cannot be applied is refused and never swaps places.
void MergeMechanics::dropOnItem(MergeCell& from, MergeCell& target) {
    if (const MergeItem* result = getMergedItem(from, target)) {
        mergeContent(from, target, *result);
        return;
    }

    // Keeps the content alive for the animation after its cell has been emptied.
    const Ref<MergeCellContent> dragged = from.content;
    if (MergeRules::isBoosterItem(*dragged->item)) {
        if (!tryApplyBoosterToItem(from, target)) {
            refuseDrop(from);
            return;
        }
        // The booster leaves its cell after it has worked, so a refused one is still there to fly
        // back.
        from.content = nullptr;
        view().destroyContentOverUi(*dragged, target.coordinates);
        makeCellSelected(&target);
    } else if (tryToChargeMixerGenerator(*dragged, target)) {
        from.content = nullptr;
        view().destroyContent(*dragged, target.coordinates);
        makeCellSelected(&target);
        hideItemPopUp(&target);
    } else if (rules_->isBlockedContent(target)) {
        refuseDrop(from);
        return;
    } else {
        swapContents(from, target);
        makeCellSelected(&target);
    }
    onMoveMade();
}

void MergeMechanics::moveContent(MergeCell& from, MergeCell& target) {
    target.content = std::exchange(from.content, nullptr);
    view().showFlyAnimation(*target.content, target.coordinates);
}

void MergeMechanics::mergeContent(MergeCell& from, MergeCell& target, const MergeItem& result) {
    // Taken while the cell still holds its content, for the analytics call at the end.
    const MergeItem& mergedItem = *from.item();
    const Ref<MergeCellContent> newContent = MergeRules::createCellContent(result);
    view().destroyContent(*std::exchange(from.content, nullptr), target.coordinates);
    replaceContent(target, newContent);
    makeCellSelected(&target);
    // Extras come before the after-move pass, so that its recalculation and save include them.
    spawnExtraItemsOnMerge(*newContent, target.coordinates);
    signalOnMerge.emit(target);
    gameRunner_->tutorialsLogic().onItemMerged(result);
    onMoveMade();
    AnalyticsManager::Instance().logMergeItem(mergedItem, controller_->eventInfo());
}

void MergeMechanics::swapContents(MergeCell& from, MergeCell& target) {
    // The copy holds on to the displaced content while the dragged one overwrites it in the
    // target.
    MergeCell displaced = target;
    moveContent(from, target);
    // The dragged item's old cell is already empty and takes part in the search. With a drag from
    // (1,1) to (3,3) and (3,4) free, the displaced item goes to (3,4), not to (1,1).
    MergeCell* nearest = findNearestFreeCell(target.coordinates);
    moveContent(displaced, nearest ? *nearest : from);
    view().playSwapSound();
}

void MergeMechanics::refuseDrop(MergeCell& from) {
    flyContentBack(from);
    view().playBlockedItemSound();
}

// The content never left its cell, so this moves the drawing alone. Selecting the cell restores
// what onDragStart cleared. No after-move pass runs, and a sale can still be undone.
void MergeMechanics::flyContentBack(MergeCell& cell) {
    view().showFlyAnimation(*cell.content, cell.coordinates);
    makeCellSelected(&cell);
}

void MergeMechanics::triggerDropSpecial(Point from, SpecialDropPoint specialDropPoint,
                                        Vec2 dropLocation) {
    MergeCell* cell = getCell(from);
    if (!hasSomethingInCell(cell)) {
        return;
    }
    view().setContentMergeable(*cell->content, false);

    // These cases fly back without a message; a full inventory, tested next, explains itself.
    if (specialDropPoint != SpecialDropPoint::Inventory || !controller_->features().inventory ||
        !MergeRules::canPutToInventory(*cell)) {
        flyContentBack(*cell);
        return;
    }
    if (!inventoryController().canPutToInventory()) {
        view().showMessage(Translation::_("Your inventory has no free space."));
        flyContentBack(*cell);
        return;
    }

    // The cell is emptied first: storing saves the board, which must not hold the item twice.
    const Ref<MergeCellContent> stored = std::exchange(cell->content, nullptr);
    // The drop location counts from the board's corner, while cell coordinates have whole numbers
    // at the centres: (2.5, 3.5) becomes (2, 3).
    constexpr Vec2 HALF_CELL{0.5f, 0.5f};
    view().destroyContentOverUi(*stored, {dropLocation - HALF_CELL, currentFloor()});
    view().showPutInStorageAnimation();
    inventoryController().addItem(*table_, *stored);
    makeCellSelected(nullptr);
    onMoveMade();
}

void MergeMechanics::spawnExtraItemsOnMerge(const MergeCellContent& newContent, Point mergePoint) {
    MergeMonetizationLogic& monetization = gameRunner_->mergeMonetizationLogic();
    MergeContents extras = monetization.spawnBubbleItems(newContent, gameState.freeCells);
    // An interstitial is considered when the merge gave no bubble. Extras from the rules are added
    // later and do not affect this.
    if (extras.empty()) {
        monetization.showInterstitialOnMerge(newContent);
    }
    Lists::append(extras, rules_->getExtraItemsOnMerge(*newContent.item));
    for (const Ref<MergeCellContent>& extra : extras) {
        // Each extra fills its cell before the next search. With three extras and two free cells,
        // two land and the third is not placed.
        if (MergeCell* cell = findNearestFreeCell(mergePoint)) {
            throwOut(extra, mergePoint, *cell);
        }
    }
}

void MergeMechanics::destroyContent(MergeCell& cell) {
    if (const Ref<MergeCellContent> content = std::exchange(cell.content, nullptr)) {
        view().destroyContent(*content, cell.coordinates);
    }
}

void MergeMechanics::replaceContent(MergeCell& cell, Ref<MergeCellContent> content) {
    destroyContent(cell);
    cell.content = std::move(content);
    view().createMergeResult(cell);
}

// The target must be empty, since its content is overwritten without being destroyed in the view.
void MergeMechanics::throwOut(Ref<MergeCellContent> content, Point start, MergeCell& target) {
    target.content = std::move(content);
    view().createProducedItem(nullptr, target, start);
}

void MergeMechanics::onMoveMade(bool justUndoMade) {
    if (!justUndoMade) {
        undoContent_ = nullptr;
    }
    // Producers run before the recalculation, so that the state accounts for what they have just
    // placed.
    for (MergeCell& cell : *table_) {
        produceItemsOnEmptySpace(cell);
    }
    recalculateContentState();
    MergeTableEventsLogic& tableEvents = gameRunner_->tableEventsLogic();
    // The removal is saved first, so the controller's table no longer holds those elements when
    // generators are added.
    if (tableEvents.tryToRemoveTableEventsElements()) {
        saveCurrentTable();
    }
    tableEvents.tryToAddTableEventsGenerators();
    if (const MergeCell* selected = getSelectedCell()) {
        view().playAllIdleAnimations(*selected->content);
    }
    saveCurrentTable();
    view().onMoveEnd();
    gameRunner_->tutorialsLogic().onMoveEnd(gameState);
    updateMixers();
}

void MergeMechanics::saveCurrentTable() {
    controller_->setNewTable(*table_, PendingActionMode::SaveImmediately);
}
