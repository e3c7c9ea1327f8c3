#include "board/game/merge_mechanics.h"

#include <algorithm>
#include <utility>

#include "board/game/board_presentation.h"
#include "board/game/board_tutorials.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_monetization_logic.h"
#include "board/items/merge_item_extension.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "core/text/translation.h"
#include "economy/boosters/booster_manager.h"
#include "platform/base/lists.h"
#include "social/analytics/analytics_manager.h"
#include "world/tasks/task_controller.h"

namespace {

/// Both coordinates of the cell that carries the pending item in its widget.
constexpr int OUT_OF_TABLE = -100;

Booster boosterOf(const MergeItem& item) {
    switch (item.mergeBoosterType) {
    case MergeBoosterType::SuperchargerBooster:
        return Booster::Supercharger;
    case MergeBoosterType::CommonDuplicateBooster:
        return Booster::CommonDuplicate;
    case MergeBoosterType::RareDuplicateBooster:
        return Booster::RareDuplicate;
    case MergeBoosterType::EpicDuplicateBooster:
        return Booster::EpicDuplicate;
    default:
        return Booster::Breakdown;
    }
}

} // namespace

void MergeMechanics::sellActiveItem() {
    MergeCell* cell = getSelectedCell();
    const int price = cell ? rules_->getMergeItemInfo(*cell).sellPrice : 0;
    if (price <= 0) {
        return;
    }
    collectFixedConsumables(*cell->content, rules_->sellType, MergeConsumableSource::Sell, price);
    undoContent_ = cell->content;
    undoPoint_ = cell->coordinates;
    destroyContent(*cell);
    onMoveMade(true);
}

void MergeMechanics::undoSoldItem() {
    MergeCell* cell = undoContent_ ? getCell(undoPoint_) : nullptr;
    if (hasSomethingInCell(cell)) {
        cell = findNearestFreeCell(undoPoint_);
    }
    if (!cell) {
        return;
    }
    const MergeItem& item = *undoContent_->item;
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
        replaceContent(*cell, MergeRules::createCellContent(*cell->item()));
        break;
    case MergeBubbleAction::ResumeTimer:
        MergeMonetizationLogic::resumeBubble(*cell->content);
        break;
    }
    onMoveMade();
}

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
    cell->content->tag = MergeCellContentTag::UnlockedChest;
    onMoveMade();
    return true;
}

void MergeMechanics::unlockChest() {
    if (MergeCell* cell = getSelectedCell()) {
        cell->content->tag = MergeCellContentTag::UnlockedChest;
        cell->content->remainingItems = cell->item()->productionItemsInBatch;
        onCustomActionFinished(*cell);
    }
}

void MergeMechanics::openMergeInfoPopUp() {
    if (const MergeItem* item = getCurrentItem()) {
        view().openMergeInfoPopUp(*item);
    }
}

bool MergeMechanics::tryApplyBoosterToItem(const MergeCell& boosterCell, MergeCell& itemCell) {
    if (!rules_->canApplyBoosterToItem(boosterCell, itemCell)) {
        return false;
    }
    const Booster booster = boosterOf(*boosterCell.item());
    if (!BoosterManager::canApplyBoosterToItem(booster, *gameRunner_, itemCell)) {
        return false;
    }
    switch (booster) {
    case Booster::Breakdown:
        return tryApplyBreakdownBooster(itemCell);
    case Booster::Supercharger:
        return tryApplySuperchargerBooster(itemCell);
    default:
        return tryApplyDuplicateBooster(itemCell);
    }
}

bool MergeMechanics::tryApplySuperchargerBooster(MergeCell& cell) {
    MergeCellContent& content = *cell.content;
    const MergeItem& item = *content.item;
    if (item.productionLimit < 1) {
        content.remainingItems =
            BoosterManager::BOOSTER_SUPERCHARGER_MULTIPLICATOR * item.productionItemsInBatch;
        content.tag = MergeCellContentTag::None;
    } else {
        content.remainingProductionLimit =
            BoosterManager::BOOSTER_SUPERCHARGER_MULTIPLICATOR * item.productionLimit;
    }
    AnalyticsManager::Instance().logBoosterUsage(item, Booster::Supercharger,
                                                 controller_->eventInfo());
    return true;
}

bool MergeMechanics::tryApplyBreakdownBooster(MergeCell& cell) {
    MergeCell* first = findNearestFreeCell(cell.coordinates);
    MergeCell* second =
        first ? findNearestFreeCell(first->coordinates, {first->coordinates}) : nullptr;
    if (!second) {
        return false;
    }
    const MergeItem& item = *cell.item();
    const MergeItem& lower = MergeRules::downgradeItem(item);
    replaceContent(cell, MergeRules::createCellContent(lower));
    throwOut(MergeRules::createCellContent(lower), cell.coordinates, *first);
    throwOut(MergeRules::createCellContent(lower), cell.coordinates, *second);
    AnalyticsManager::Instance().logBoosterUsage(item, Booster::Breakdown,
                                                 controller_->eventInfo());
    return true;
}

bool MergeMechanics::tryApplyDuplicateBooster(MergeCell& cell) {
    MergeCell* target = findNearestFreeCell(cell.coordinates);
    if (!target) {
        return false;
    }
    throwOut(MergeRules::createCellContent(*cell.item()), cell.coordinates, *target);
    return true;
}

MergeInventoryController& MergeMechanics::inventoryController() const {
    return controller_->inventoryController();
}

bool MergeMechanics::returnItemToTable(const MergeCellContent& content) {
    const Point start = selectedCell_ ? selectedCell_->coordinates : Point{0, 0, currentFloor()};
    MergeCell* cell = findNearestFreeCell(start);
    const bool isStored = std::ranges::any_of(
        table_->inventory, [&](const auto& stored) { return stored->hasSameState(content); });
    if (!cell || !isStored) {
        return false;
    }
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
    view().activateInventoryTaskPin(tasks && std::ranges::any_of(table_->inventory, isRequired));
}

Point MergeMechanics::pendingContentAppearPoint() const {
    return {0, table_->height() - 1, currentFloor()};
}

void MergeMechanics::refreshPendingContent() {
    if (const Ref<MergeCellContent> shown = std::exchange(nextPendingContent_, nullptr)) {
        view().destroyContent(*shown, pendingContentAppearPoint());
    }
    table_->pendingContent = MergeItemExtension::clone(controller_->pendingContent().value());
    showNextPendingContent();
}

void MergeMechanics::showNextPendingContent() {
    if (!table_->pendingContent.empty()) {
        nextPendingContent_ = table_->pendingContent.front()->clone();
        nextPendingContent_->idleBehaviourInfo = {.isPendingItem = true};
    }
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
    const Ref<MergeCellContent> content = std::exchange(nextPendingContent_, nullptr);
    MergeRules::prepareToPuttingOnBoard(*content);
    if (MergeRules::isMixerGenerator(*content->item)) {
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

Task<void> MergeMechanics::flyAndRemoveItems(std::vector<FinishAnimationParameters> itemsToRemove) {
    std::vector<Task<void>> flights;
    for (const auto& [location, destination] : itemsToRemove) {
        if (MergeCell* cell = getCellHolding(location)) {
            flights.push_back(view().flyAndDestroyTaskItems(std::exchange(cell->content, nullptr),
                                                            cell->coordinates, destination));
        }
    }
    co_await whenAll(std::move(flights));
    if (gameRunner_) {
        onMoveMade();
    }
}
