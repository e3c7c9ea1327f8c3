/*
 * Applies a booster item lying in one cell to the item in another. tryApplyBoosterToItem asks the
 * board rules and then BoosterManager for permission, and hands the target cell to one of three
 * handlers, whose result tells whether the booster took effect. The handlers work on the target
 * cell and on free cells near it; the booster's own cell is left as it is and onMoveMade is not
 * called.
 */
#include "board/game/merge_mechanics.h"

#include "analytics/analytics_manager.h"
#include "board/game/merge_game_runner.h"
#include "board/rules/booster_manager.h"
#include "board/tables/merge_table_controller_interface.h"

namespace {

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
    // Every type not listed above ends up as Breakdown, including one newly added to the enum.
    default:
        return Booster::Breakdown;
    }
}

} // namespace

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
    // The three duplicate boosters share one handler, which is not told which of them was used.
    default:
        return tryApplyDuplicateBooster(itemCell);
    }
}

bool MergeMechanics::tryApplySuperchargerBooster(MergeCell& cell) {
    MergeCellContent& content = *cell.content;
    const MergeItem& item = *content.item;
    // A limit below 1 means production is not capped, so the batch counter is filled instead. With
    // a batch of 5 and a multiplicator of 2, remainingItems would become 10; the old value is
    // overwritten, not added to.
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
    // The first cell is still empty at this point and would be the nearest to itself, hence the
    // ignore list.
    MergeCell* second =
        first ? findNearestFreeCell(first->coordinates, {first->coordinates}) : nullptr;
    // Both cells are found before anything changes, so with fewer than two free cells the item
    // stays whole.
    if (!second) {
        return false;
    }
    const MergeItem& item = *cell.item();
    const MergeItem& lower = MergeRules::downgradeItem(item);
    // One item becomes three lower ones: one in place and two thrown out.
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
    // Only the item is passed on, not the cell's content, so the original's counters and tag are
    // not handed to the copy.
    throwOut(MergeRules::createCellContent(*cell.item()), cell.coordinates, *target);
    return true;
}
