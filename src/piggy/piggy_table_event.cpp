/*
 * Turns merges on the main board into crystals for the bank. The merge signal leads to a handler
 * that checks the board and asks the bank manager; the manager is then handed a callback that
 * collects one crystal from the merged cell.
 */
#include "piggy/piggy_table_event.h"

#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "piggy/piggy_event_manager.h"
#include "platform/base/callback.h"

namespace {

/// The merge that the signal reports is counted once the signal is over.
constexpr int MERGE_IN_HAND = 1;

} // namespace

PiggyTableEvent::PiggyTableEvent() {
    // An item missing from the catalog leaves the list empty, so no null pointer gets into it.
    if (const MergeItem* creator = ItemsList::Instance().getItem("piggy-creator", 0)) {
        eventGenerators_.push_back(creator);
    }
}

void PiggyTableEvent::init(MergeGameRunner& runner) {
    gameRunner_ = &runner;
    runner.mergeMechanics().signalOnMerge.subscribe(
        runner.context(), weakly(this, [this](const MergeCell& cell) { spawnPiggyCrystal(cell); }),
        true);
}

void PiggyTableEvent::spawnPiggyCrystal(const MergeCell& cell) {
    // Content is checked here because the callback below dereferences it, and hasInstance is asked
    // before Instance is called.
    if (!gameRunner_ || !cell.content ||
        gameRunner_->mergeTableController().tableId() != MergeTablesManager::MAIN_TABLE_ID ||
        !PiggyEventManager::hasInstance()) {
        return;
    }
    PiggyEventManager& manager = PiggyEventManager::Instance();
    // Both calls take the same count, so the check covers the very merge that is then collected.
    if (!manager.canCollectCrystal(MERGE_IN_HAND)) {
        return;
    }
    manager.collectCrystalForMerges(MERGE_IN_HAND, [this, &cell] {
        gameRunner_->mergeMechanics().collectFixedConsumables(
            *cell.content, MergeConsumableType::PiggyBank, MergeConsumableSource::PickFromBoard, 1);
    });
}
