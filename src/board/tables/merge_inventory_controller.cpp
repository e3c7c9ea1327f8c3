/*
 * Changes the inventory inside a board's table and publishes the result. The changing methods edit
 * the table and hand it to the board's controller with setNewTable; the subjects are set only in
 * onTableUpdated. The questions about room, price and amounts read those subjects, so they
 * describe the last published table and not a working copy. Capacity gained from purchases,
 * rewards and balances goes through getNextCapacity, which applies the maximum, and
 * modifyInventoryCapacity, which only ever raises it.
 */
#include "board/tables/merge_inventory_controller.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "board/items/merge_item_extension.h"
#include "board/rules/merge_rules.h"
#include "board/tables/inventory_lesson.h"
#include "board/tables/merge_tables_manager.h"
#include "economy/monetization/sales_status.h"
#include "economy/wallet/balances_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"

namespace {

/// The step in which the inventory tutorial itself asks for an item.
constexpr int STEP_OF_STORING = 2;

IInventoryLesson& inventoryTutorial() {
    return Provided<IInventoryLesson>::get();
}

/// A player who has found the inventory needs no lesson on it.
void finishInventoryTutorial() {
    inventoryTutorial().finish();
}

} // namespace

int MergeInventoryController::maxCapacity() const {
    // Slots lent by VIP raise the maximum as well, so they do not use up room for bought ones.
    return MergeTablePricing::inventoryMaxSlots + Provided<ISalesStatus>::get().vipInventorySlots();
}

int MergeInventoryController::getNextSlotPrice() const {
    // The slots that VIP lends are not counted: the next one costs what it would without them.
    const int boughtSlots =
        currentCapacity_.value() - Provided<ISalesStatus>::get().vipInventorySlots();
    // The count includes the 3 initial slots. With a capacity of 8, of which VIP lends 2, it is 6,
    // so slot 7 is priced, at 0.4 dollars.
    return tableController_->mergeRules().pricing.getInventorySlotPrice(boughtSlots + 1);
}

bool MergeInventoryController::canPutToInventory() const {
    return Lists::count(items_.value()) < currentCapacity_.value();
}

int MergeInventoryController::getItemsAmount(const MergeItem& item) const {
    return static_cast<int>(
        std::ranges::count_if(items_.value(), [&](const Ref<MergeCellContent>& stored) {
            // Compares addresses, so the caller has to pass the same MergeItem object that the
            // stored content points to, not a copy.
            return stored->item == &item;
        }));
}

void MergeInventoryController::addItem(MergeTable& table, const MergeCellContent& content) {
    if (!canPutToInventory()) {
        return;
    }
    // Storing at any other step, also before the lesson has begun, shows that the player knows the
    // inventory. In the storing step the lesson is left to go on by itself.
    if (inventoryTutorial().step() != STEP_OF_STORING) {
        finishInventoryTutorial();
    }
    // Stores a copy and leaves the original where it is; taking it off its cell is up to the
    // caller.
    table.inventory.push_back(content.clone());
    tableController_->setNewTable(table, PendingActionMode::SaveLater);
}

void MergeInventoryController::removeItem(MergeTable& table, const MergeCellContent& content) {
    // Matches by state and not by identity, because the stored entry is a copy. Of several equal
    // entries only the first goes.
    const auto entry = std::ranges::find_if(
        table.inventory, [&](const auto& stored) { return stored->hasSameState(content); });
    if (entry != table.inventory.end()) {
        table.inventory.erase(entry);
    }
    // Saved even when no entry matched, so other changes already made to this table are kept.
    tableController_->setNewTable(table, PendingActionMode::SaveLater);
}

int MergeInventoryController::getNextCapacity(const MergeTable& table, int extraSlots,
                                              bool overMaxCapacity) const {
    const int capacity = table.inventoryCapacity + extraSlots;
    // With a maximum of 100, 5 more slots on 98 give 100, or 103 when the maximum may be passed.
    return overMaxCapacity ? capacity : std::min(capacity, maxCapacity());
}

void MergeInventoryController::modifyInventoryCapacity(MergeTable& table, int newCapacity) {
    // A capacity already beyond the maximum must not shrink. At 120 with a maximum of 100, a
    // capped gain works out as 100, and this check leaves the 120 alone without a save.
    if (table.inventoryCapacity < newCapacity) {
        table.inventoryCapacity = newCapacity;
        tableController_->setNewTable(table, PendingActionMode::SaveImmediately);
    }
}

void MergeInventoryController::increaseCapacity(MergeTable& table, int extraSlots, int price) {
    const int newCapacity = getNextCapacity(table, extraSlots, false);
    modifyInventoryCapacity(table, newCapacity);
    AnalyticsManager::Instance().logInventorySlotPurchase(newCapacity, price,
                                                          tableController_->eventInfo());
}

void MergeInventoryController::increaseCapacityAsReward(MergeTable& table, int extraSlots,
                                                        bool overMaxCapacity) {
    modifyInventoryCapacity(table, getNextCapacity(table, extraSlots, overMaxCapacity));
}

void MergeInventoryController::decreaseCapacity(int slots) {
    const int newCapacity = currentCapacity_.value() - slots;
    // Refuses the whole decrease instead of stopping at the minimum: 2 slots off a capacity of 4
    // change nothing.
    if (newCapacity < MergeTablePricing::inventoryMinSlots) {
        Log::error("[Caught] Can't decrease inventory capacity more then minimum");
        return;
    }
    const Ref<MergeTable> table = tableController_->lastTable().value();
    const MergeContents ordered = MergeItemExtension::toMergeItemsOrderedList(table->inventory);
    MergeContents overflow;
    // Takes from the end of the ordered list, which need not be the end of the inventory. With 8
    // items and a new capacity of 6, entries 7 and 6 move out.
    for (int i = Lists::count(ordered) - 1; i >= newCapacity; --i) {
        overflow.push_back(ordered[i]);
        std::erase(table->inventory, ordered[i]);
    }
    // Set directly, since modifyInventoryCapacity ignores a lower value.
    table->inventoryCapacity = newCapacity;
    tableController_->addPendingContentToGivenTable(overflow, true);
    tableController_->setNewTable(*table, PendingActionMode::SaveImmediately);
}

void MergeInventoryController::tryToApplyInventorySlotsBalance() {
    // The balance names carry no table id, so without this check whichever board came first would
    // use them up.
    if (tableController_->tableId() == MergeTablesManager::MAIN_TABLE_ID) {
        // The capped balance goes first. From 98 with a maximum of 100 and 5 slots in each, this
        // gives 100 and then 105; in the other order the capped slots would add nothing to 103.
        applyBalance(BALANCE_ID_INVENTORY_SLOT, false);
        applyBalance(BALANCE_ID_INVENTORY_SLOT_OVER_MAX, true);
    }
}

void MergeInventoryController::applyBalance(const char* balanceId, bool overMaxCapacity) {
    BalancesManager& balances = BalancesManager::Instance();
    const int slots = balances.getBalance(balanceId).value();
    if (slots > 0) {
        increaseCapacityAsReward(*tableController_->lastTable().value(), slots, overMaxCapacity);
        // Takes off the whole balance that was read, even when the maximum cut the gain, so
        // nothing remains to be applied again.
        balances.subtractFromBalance(balanceId, slots, PendingActionMode::SaveImmediately);
    }
}

void MergeInventoryController::ensureInitialTable(MergeTable& table) {
    table.inventoryCapacity =
        std::max(table.inventoryCapacity, MergeTablePricing::inventoryMinSlots);
}

void MergeInventoryController::onTableUpdated(const MergeTable& table) {
    currentCapacity_.setValue(table.inventoryCapacity);
    items_.setValue(table.inventory);
    // Items already stored before the lesson has begun make it needless. A lesson under way is not
    // ended here, because its own storing step also leads to this update.
    if (!table.inventory.empty() && inventoryTutorial().step() == 0) {
        finishInventoryTutorial();
    }
}
