/*
 * Moves contents between the table and what lies outside it: the inventory, the list of pending
 * contents and the tasks that take items away. A route onto the table finds a free cell first and
 * leaves the source alone if there is none; it then fills the cell, animates the arrival and has
 * the source drop its entry. nextPendingContent_ is the pending entry on show, a clone of the
 * list's front. onMoveMade closes each change to the table.
 */
#include "board/game/merge_mechanics.h"

#include <algorithm>
#include <utility>

#include "board/game/board_presentation.h"
#include "board/game/board_tutorials.h"
#include "board/game/merge_game_runner.h"
#include "board/items/merge_item_extension.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/translation.h"
#include "platform/base/lists.h"
#include "task_catalog/task_controller.h"

namespace {

/// Both coordinates of the cell that carries the pending item in its widget.
constexpr int OUT_OF_TABLE = -100;

} // namespace

MergeInventoryController& MergeMechanics::inventoryController() const {
    return controller_->inventoryController();
}

bool MergeMechanics::returnItemToTable(const MergeCellContent& content) {
    const Point start = selectedCell_ ? selectedCell_->coordinates : Point{0, 0, currentFloor()};
    MergeCell* cell = findNearestFreeCell(start);
    // Entries are matched by state, not by address, so the caller may pass a copy of the stored
    // content.
    const bool isStored = std::ranges::any_of(
        table_->inventory, [&](const auto& stored) { return stored->hasSameState(content); });
    if (!cell || !isStored) {
        return false;
    }
    // Cloned before removeItem, because the argument may be the very inventory entry that is about
    // to go.
    cell->content = content.clone();
    view().createOutOfStorageItem(*cell);
    view().showOutOfStorageAnimation();
    inventoryController().removeItem(*table_, content);
    makeCellSelected(cell);
    onMoveMade();
    return true;
}

void MergeMechanics::increaseInventoryCapacity(int extraSlots, int price) {
    inventoryController().increaseCapacity(*table_, extraSlots, price);
}

void MergeMechanics::refreshInventoryPin() {
    ITaskController* tasks = rules_->getTaskController();
    const auto isRequired = [&](const Ref<MergeCellContent>& stored) {
        return tasks->requiredForTasks().value().contains(stored->item->serializeId());
    };
    // tasks is tested first because isRequired dereferences it; without a task controller the pin
    // is off.
    view().activateInventoryTaskPin(tasks && std::ranges::any_of(table_->inventory, isRequired));
}

Point MergeMechanics::pendingContentAppearPoint() const {
    return {0, table_->height() - 1, currentFloor()};
}

void MergeMechanics::refreshPendingContent() {
    // The member is emptied along with the view, so no old entry stays on show if the new list
    // turns out empty.
    if (const Ref<MergeCellContent> shown = std::exchange(nextPendingContent_, nullptr)) {
        view().destroyContent(*shown, pendingContentAppearPoint());
    }
    table_->pendingContent = MergeItemExtension::clone(controller_->pendingContent().value());
    showNextPendingContent();
}

void MergeMechanics::showNextPendingContent() {
    if (!table_->pendingContent.empty()) {
        nextPendingContent_ = table_->pendingContent.front()->clone();
        // The mark goes on the clone, not on the entry in the table's pending list.
        nextPendingContent_->idleBehaviourInfo = {.isPendingItem = true};
    }
    // With nothing pending the widget is still updated, through a cell without content and a count
    // of 0.
    const MergeCell outOfTable{{OUT_OF_TABLE, OUT_OF_TABLE, currentFloor()}, nextPendingContent_};
    view().showNextPendingContent(outOfTable, Lists::count(table_->pendingContent));
}

MergeCell* MergeMechanics::ensureEmptyCellOnTheTable(Point point) {
    MergeCell* cell = findNearestFreeCell(point);
    if (!cell) {
        view().showMessage(Translation::_("There is no space on the table."));
    }
    return cell;
}

void MergeMechanics::putPendingContentOnTable() {
    MergeCell* cell =
        nextPendingContent_ ? ensureEmptyCellOnTheTable(pendingContentAppearPoint()) : nullptr;
    if (!cell) {
        return;
    }
    // Emptied before removePendingContent: a change of the pending list runs
    // refreshPendingContent, which would otherwise destroy the view of the item just placed.
    const Ref<MergeCellContent> content = std::exchange(nextPendingContent_, nullptr);
    MergeRules::prepareToPuttingOnBoard(*content);
    if (MergeRules::isMixerGenerator(*content->item)) {
        // The mixer gets its request before it enters the cell, so it never stands on the table
        // without having drawn one.
        generateNewRequiredItems(*content);
    }
    cell->content = content;
    view().showFlyAnimation(*content, cell->coordinates);
    controller_->removePendingContent(*content);
    gameRunner_->tutorialsLogic().onPendingContentCollected(*content->item);
    onMoveMade();
}

MergeCell* MergeMechanics::getCellHolding(const MergeItemLocation& location) const {
    MergeCell* cell = getCell(location.coordinates);
    // The cell may have changed since the location was recorded; a different item there is left
    // alone.
    return cell && cell->content && cell->item() == location.item ? cell : nullptr;
}

void MergeMechanics::onTaskItemsRemoved(const std::vector<MergeItemLocation>& locations) {
    for (const MergeItemLocation& location : locations) {
        if (MergeCell* cell = getCellHolding(location)) {
            destroyContent(*cell);
        }
    }
    onMoveMade();
}

// The list is taken by value, so the coroutine owns it and does not depend on the caller's copy.
Task<void> MergeMechanics::flyAndRemoveItems(std::vector<FinishAnimationParameters> itemsToRemove) {
    std::vector<Task<void>> flights;
    for (const auto& [location, destination] : itemsToRemove) {
        if (MergeCell* cell = getCellHolding(location)) {
            // The content leaves its cell before the flight, so the cell is already free during
            // the animation and a repeated location finds nothing to remove.
            flights.push_back(view().flyAndDestroyTaskItems(std::exchange(cell->content, nullptr),
                                                            cell->coordinates, destination));
        }
    }
    co_await whenAll(std::move(flights));
    // The game may have ended during the flights, so the runner is tested again before the move is
    // finished.
    if (gameRunner_) {
        onMoveMade();
    }
}
