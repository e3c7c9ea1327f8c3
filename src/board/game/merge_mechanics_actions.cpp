/*
 * Carries out the info panel's actions, nearly all on the selected cell. Each first checks that
 * the action applies and returns without a change if not, then alters or replaces the content and
 * ends in onMoveMade or onCustomActionFinished. Selling and its undo share undoContent_ and
 * undoPoint_, which last until the next move. The chest actions rely on gameState to know whether
 * another chest is being opened.
 */
#include "board/game/merge_mechanics.h"

#include "board/game/board_presentation.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_monetization_logic.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/translation.h"

void MergeMechanics::sellActiveItem() {
    MergeCell* cell = getSelectedCell();
    // No selection and an item without a price both come out as 0, so one test covers them.
    const int price = cell ? rules_->getMergeItemInfo(*cell).sellPrice : 0;
    if (price <= 0) {
        return;
    }
    // Paid while the content is still on the board, because the reward flies from where it is
    // drawn.
    collectFixedConsumables(*cell->content, rules_->sellType, MergeConsumableSource::Sell, price);
    undoContent_ = cell->content;
    undoPoint_ = cell->coordinates;
    destroyContent(*cell);
    // The flag keeps undoContent_, which the after-move pass would otherwise clear.
    onMoveMade(true);
}

void MergeMechanics::undoSoldItem() {
    MergeCell* cell = undoContent_ ? getCell(undoPoint_) : nullptr;
    // The sale's own after-move pass may have let a producer fill the old cell, so the nearest
    // free one serves instead. If there is none, nothing is charged and the offer stays.
    if (hasSomethingInCell(cell)) {
        cell = findNearestFreeCell(undoPoint_);
    }
    if (!cell) {
        return;
    }
    const MergeItem& item = *undoContent_->item;
    // The sold content was already given to the view to destroy, so a clone goes on the board.
    replaceContent(*cell, undoContent_->clone());
    gameRunner_->mergeConsumablesActions().subtractConsumables(
        item.serializeId(), rules_->sellType, MergeConsumableSource::SellUndo, item.sellPrice);
    makeCellSelected(cell);
    onMoveMade();
}

void MergeMechanics::deleteActiveCell() {
    if (MergeCell* cell = getSelectedCell()) {
        destroyContent(*cell);
        makeCellSelected(nullptr);
        onMoveMade();
    }
}

void MergeMechanics::unblockActiveCell() {
    MergeCell* cell = getSelectedCell();
    if (!cell || !rules_->isBlockedContent(*cell)) {
        return;
    }
    // The fresh content has the same item without the block. It is created before replaceContent
    // empties the cell that the item is read from.
    replaceContent(*cell, MergeRules::createCellContent(*cell->item()));
    view().showUnblockCellAnimation(*cell->content);
    onCustomActionFinished(*cell);
}

void MergeMechanics::performBubbleAction(MergeBubbleAction action) {
    MergeCell* cell = getSelectedCell();
    if (!cell || !MergeRules::isBubbleContent(*cell->content)) {
        return;
    }
    switch (action) {
    case MergeBubbleAction::PauseTimer:
        MergeMonetizationLogic::pauseBubble(*cell->content);
        break;
    case MergeBubbleAction::UnlockBubble:
        // Unlocking swaps the bubble for plain content with the same item, whereas pausing and
        // resuming change the existing content in place.
        replaceContent(*cell, MergeRules::createCellContent(*cell->item()));
        break;
    case MergeBubbleAction::ResumeTimer:
        MergeMonetizationLogic::resumeBubble(*cell->content);
        break;
    }
    onMoveMade();
}

// The cell must have content. While the chest at (2,3) is being opened, a chest at (4,1) is told
// that another is opening, but the one at (2,3) is not. With none being opened, no chest is.
std::optional<LockedChestInfo> MergeMechanics::getLockedChestInfo(const MergeCell& cell) const {
    const bool isAnotherOpening =
        gameState.chestBeingOpened && gameState.chestBeingOpened != cell.coordinates;
    return MergeRules::getLockedChestInfo(*cell.content, isAnotherOpening);
}

std::string MergeMechanics::anotherChestOpeningToast() {
    return Translation::_("You are opening another chest");
}

bool MergeMechanics::openChest() {
    MergeCell* cell = getSelectedCell();
    if (!cell || !rules_->isChestLockedNow(*cell)) {
        return false;
    }
    if (!getLockedChestInfo(*cell)->canBeOpened) {
        view().showMessage(anotherChestOpeningToast());
        return false;
    }
    // The tag alone changes here; unlockChest also fills remainingItems, which makes a whole batch
    // available at once.
    cell->content->tag = MergeCellContentTag::UnlockedChest;
    onMoveMade();
    return true;
}

void MergeMechanics::unlockChest() {
    if (MergeCell* cell = getSelectedCell()) {
        cell->content->tag = MergeCellContentTag::UnlockedChest;
        // With productionItemsInBatch at 4, the chest has 4 items to give straight away.
        cell->content->remainingItems = cell->item()->productionItemsInBatch;
        onCustomActionFinished(*cell);
    }
}

void MergeMechanics::openMergeInfoPopUp() {
    if (const MergeItem* item = getCurrentItem()) {
        view().openMergeInfoPopUp(*item);
    }
}
