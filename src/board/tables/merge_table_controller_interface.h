#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "app/scenes/in_game_event_info.h"
#include "backend/pending/pending_action.h"
#include "board/model/merge_table.h"
#include "board/model/table_areas.h"
#include "board/tables/merge_table_features.h"
#include "board/tables/table_event.h"
#include "catalog/merge_item.h"
#include "framework/subjects/subject.h"
#include "platform/base/ordered.h"

class ExperienceLockController;
class ITableTutorial;
class IMergeConsumablesActionsFactory;
class ITaskController;
class MergeInventoryController;
class MergeRules;
class PlayerMergeTable;
struct MergeSceneTheme;

/// One board as the rest of the game sees it, whether its scene is open or not.
///
/// Only items in play are counted and found: not those under a locked cloud, under a web or in a
/// bubble, nor the pending and the stored ones. A save comes back through the player record before
/// it returns, so whatever saves also replaces `lastTable`.
class IMergeTableController : public Object {
public:
    using Quantities = std::vector<MergeItemQuantity>;
    using Locations = std::vector<MergeItemLocation>;

    virtual const std::string& tableId() const = 0;
    virtual MergeRules& mergeRules() const = 0;
    virtual const MergeTableFeatures& features() const = 0;
    virtual const MergeSceneTheme& sceneTheme() const = 0;
    /// None for the main board.
    virtual const CurrentEvent& eventInfo() const = 0;
    virtual IMergeConsumablesActionsFactory& mergeConsumablesActionsFactory() const = 0;
    virtual MergeInventoryController& inventoryController() const = 0;
    /// Fixed with the controller; empty for the boards of timed events.
    virtual const TableEvents& tableEvents() const = 0;
    /// The board's own lesson; none for the main board.
    virtual Ref<ITableTutorial> tableTutorial() const { return nullptr; }

    virtual void openMergeLevelScene(Ref<ITaskController> taskController) = 0;

    // The saved board

    virtual const IBehaviorSubjectReadonly<Ref<MergeTable>>& lastTable() const = 0;
    /// Saves a clone under a new revision.
    virtual void setNewTable(const MergeTable& table, PendingActionMode saveMode) = 0;
    /// Loads the record unless its revision is loaded already.
    virtual void onPlayerUpdated(Ref<PlayerMergeTable> saved) = 0;
    /// Makes sure that a board of the right size is loaded. Saves nothing.
    virtual void ensureInitialTable() = 0;
    /// Puts the board into a record that lacks it, where a reward would find nothing to go to.
    virtual void ensureSaved() = 0;
    /// Loads a fresh board. Saves nothing.
    virtual void resetTable() = 0;

    // Floors, clouds and stairs

    virtual const IBehaviorSubjectReadonly<int>& currentFloor() const = 0;
    virtual void changeFloor(FloorDirection direction) = 0;
    virtual const std::vector<TableCloudInfo>& clouds() const = 0;
    virtual ExperienceLockController& cloudsLocks() const = 0;
    virtual const std::vector<TableStairsInfo>& stairs() const = 0;
    /// The cells under locked clouds and those of the stairs.
    virtual const std::unordered_set<Point>& ignoredPoints() const = 0;

    // Items in play

    /// Gives a rising number whenever any item's count changes.
    virtual const IBehaviorSubjectReadonly<int>& onItemsOnTableChanged() const = 0;
    /// The open board sets it at every attempt to produce.
    virtual IBehaviorSubject<bool>& isTableFull() = 0;
    virtual int getItemsAmount(const std::string& itemId) const = 0;
    /// The count of the first kind of item that passes, not the sum of all that do.
    virtual int getItemsAmount(const Callback<bool(const MergeItem&)>& condition) const = 0;
    virtual int getItemsAmountFromTableOrInventory(const MergeItem& item) const = 0;
    virtual bool isEnoughItems(const Quantities& requirements) const = 0;
    /// By item id, only those that are short.
    virtual OrderedMap<std::string, int>
    getRemainingRequirements(const Quantities& requirements) const = 0;
    /// The first ones in cell order; fewer if the board lacks some.
    virtual Locations findItems(const Quantities& items) const = 0;
    /// Empties those cells and saves. An open board is told only with `showRemoveAnimation`;
    /// without it the caller must take the items off the open board itself, in the same frame.
    virtual void useMergeItems(const Locations& items, bool showRemoveAnimation) = 0;
    virtual const ISubject<Locations>& onRemoveItemsFromTable() const = 0;
    void findAndUseMergeItems(const Quantities& items) { useMergeItems(findItems(items), true); }
    virtual const std::vector<MergeCell>& mixers() const = 0;

    // Generators

    /// By group id, how many generators the board and the inventory hold.
    virtual const OrderedMap<std::string, int>& saleableItemsIfNotLast() const = 0;
    virtual std::vector<MergeCell> getGeneratorCellsFromBoard() const = 0;
    virtual MergeItems getGeneratorFromBoard() const = 0;
    virtual MergeItems getGeneratorsFromInventory() const = 0;
    /// Those on the board, then those in the inventory.
    virtual MergeItems getAllGenerators() const = 0;
    static MergeItems getAllProducedItemsFromGeneratorsList(const MergeItems& generators);

    // Rewards, which wait in the pending content until the player places them

    virtual const IBehaviorSubjectReadonly<MergeContents>& pendingContent() const = 0;
    /// Nothing for an item that the catalog lacks.
    static MergeContents createNewContent(const MergeItemQuantity& quantity);
    virtual void addItemsToTable(const Quantities& newItems, bool addToFront) = 0;
    virtual void addPendingContentToGivenTable(const MergeContents& contents, bool addToFront) = 0;
    virtual void removePendingContent(const MergeCellContent& content) = 0;
    virtual void resetPendingContent(PendingActionMode saveMode) = 0;
};
