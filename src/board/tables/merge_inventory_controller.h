#pragma once

#include "board/model/merge_table.h"
#include "framework/subjects/subject.h"
#include "platform/base/weak.h"

class IMergeTableController;

/// The store of items kept off a board. It is part of the board's record, so every change is a
/// save of the board that is passed in: the working copy while the board is open, else the last
/// one. The subjects follow once that save has come back.
class MergeInventoryController final : public Object {
public:
    /// Named balances of slots that wait to be added, within the maximum and beyond it.
    static constexpr const char* BALANCE_ID_INVENTORY_SLOT = "inventorySlotItem";
    static constexpr const char* BALANCE_ID_INVENTORY_SLOT_OVER_MAX = "inventorySlotItemOverMax";

    explicit MergeInventoryController(IMergeTableController& tableController)
        : tableController_(&tableController) {}

    const IBehaviorSubjectReadonly<int>& currentCapacity() const { return currentCapacity_; }
    const IBehaviorSubjectReadonly<MergeContents>& itemsInInventory() const { return items_; }
    int maxCapacity() const;
    bool canUpgrade() const { return currentCapacity_.value() < maxCapacity(); }
    /// In crystals.
    int getNextSlotPrice() const;
    bool canPutToInventory() const;
    bool containsElement(const MergeItem& item) const { return getItemsAmount(item) > 0; }
    int getItemsAmount(const MergeItem& item) const;

    /// Does nothing when it is full.
    void addItem(MergeTable& table, const MergeCellContent& content);
    /// Removes the entry of the same item and state.
    void removeItem(MergeTable& table, const MergeCellContent& content);

    /// For slots bought with crystals; the price is only reported.
    void increaseCapacity(MergeTable& table, int extraSlots, int price);
    void increaseCapacityAsReward(MergeTable& table, int extraSlots, bool overMaxCapacity);
    /// What no longer fits goes to the front of the pending content.
    void decreaseCapacity(int slots);
    /// Turns the two balances into slots, on the main board only.
    void tryToApplyInventorySlotsBalance();

    // For the board's controller.
    static void ensureInitialTable(MergeTable& table);
    void onTableUpdated(const MergeTable& table);

private:
    int getNextCapacity(const MergeTable& table, int extraSlots, bool overMaxCapacity) const;
    void modifyInventoryCapacity(MergeTable& table, int newCapacity);
    void applyBalance(const char* balanceId, bool overMaxCapacity);

    Weak<IMergeTableController> tableController_;
    BehaviorSubject<int> currentCapacity_;
    BehaviorSubjectRepeat<MergeContents> items_;
};
