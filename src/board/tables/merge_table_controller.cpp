/*
 * Loads a board from the player record, publishes it with counts derived from it, and sends
 * changes back as pending actions. A save wraps a clone in a new revision and queues it; the
 * player update then comes back into onPlayerUpdated, which loads the board if the revision is
 * new, fits it to the builder's layout and recounts the items in play. Rewards take their own
 * path: they are queued as separate actions, and the waiting queue is republished when its items
 * change. Methods such as findItems, useMergeItems and ensureSaved read the loaded board without a
 * check, so one must be loaded first.
 */
#include "board/tables/merge_table_controller.h"

#include <algorithm>

#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/board_screens.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/items/merge_item_extension.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_actions.h"
#include "board/tables/table_builder.h"
#include "catalog/items_list.h"
#include "economy/experience/experience_locks.h"
#include "framework/patterns/provided.h"
#include "framework/util/linq_extensions.h"
#include "platform/base/lists.h"
#include "platform/base/main_loop.h"

namespace {

/// The summed amount of each item id, in the order first met.
OrderedMap<std::string, int> getTotalItems(const std::vector<MergeItemQuantity>& quantities) {
    OrderedMap<std::string, int> totals;
    for (const MergeItemQuantity& quantity : quantities) {
        // Entries that repeat an id must be merged before they are compared with the board: asked
        // for 2 and then 3 of one item, a board with 3 would pass each entry alone but lacks 2 of
        // the 5.
        totals[quantity.mergeItemSerializationId] += quantity.amount;
    }
    return totals;
}

/// Whether saves of the two would store the same content, field by field: what only a save's
/// rounding makes equal counts as different.
bool isSavedAlike(const Ref<MergeCellContent>& one, const Ref<MergeCellContent>& other) {
    // Past this test both are set and distinct. Two empty places are alike, an empty and a filled
    // one are not.
    if (one == other || !one || !other) {
        return one == other;
    }
    const auto sameRequirement = [](const MergeItemRequirement& a, const MergeItemRequirement& b) {
        // The sequence id is compared on top of ==, so requirements that differ in nothing else
        // still count as a change.
        return a == b && a.sequenceId == b.sequenceId;
    };
    return one->item == other->item &&
           one->remainingProductionLimit == other->remainingProductionLimit &&
           one->remainingItems == other->remainingItems && one->tag == other->tag &&
           one->lastItemRespawn == other->lastItemRespawn &&
           one->blockingLayers == other->blockingLayers &&
           std::ranges::equal(one->requiredItems, other->requiredItems, sameRequirement);
}

/// The same for two boards, in the cells in play and the inventory. The rewards that wait are left
/// aside: a save keeps those that the record has.
bool isSavedAlike(const MergeTable& one, const MergeTable& other) {
    const auto sameCell = [](const MergeCell& a, const MergeCell& b) {
        return a.coordinates == b.coordinates && isSavedAlike(a.content, b.content);
    };
    const auto sameContent = [](const Ref<MergeCellContent>& a, const Ref<MergeCellContent>& b) {
        return isSavedAlike(a, b);
    };
    // The plain numbers come first, so the walk over the cells is reached only when they agree.
    // The order of the inventory matters: the same items in other places make a different board.
    return one.getSize() == other.getSize() &&
           one.mergesSinceLastBubble == other.mergesSinceLastBubble &&
           one.inventoryCapacity == other.inventoryCapacity &&
           std::ranges::equal(one.inventory, other.inventory, sameContent) &&
           std::ranges::equal(one, other, sameCell);
}

} // namespace

MergeItems
IMergeTableController::getAllProducedItemsFromGeneratorsList(const MergeItems& generators) {
    MergeItems products;
    for (const MergeItem* generator : generators) {
        // Repeats are not filtered here: two generators of one kind each contribute their
        // products. The pointers in the list must not be null.
        Lists::append(products,
                      DiscoveriesManager::Instance().getItemDependency(*generator).canCreate);
    }
    return products;
}

MergeContents IMergeTableController::createNewContent(const MergeItemQuantity& quantity) {
    const MergeItem* item = quantity.item();
    MergeContents contents;
    // An amount of 3 gives three separate contents, and zero or a negative amount gives none. The
    // item is tested in the condition because it is dereferenced in the body.
    for (int i = 0; item && i < quantity.amount; ++i) {
        contents.push_back(MergeRules::createCellContent(*item));
    }
    return contents;
}

MergeTableController::MergeTableController(Setup setup)
    : setup_(std::move(setup)), inventory_(makeRef<MergeInventoryController>(*this)),
      clouds_(setup_.builder->createClouds()), stairs_(setup_.builder->createStairs()) {
    // The rules get a plain pointer back to this controller, so one rules object cannot serve two
    // boards at once.
    setup_.rules->setTableController(this);
    // Subscribing comes last because the callback walks the clouds and stairs, which have to be
    // filled by then.
    cloudsLocks().lockedLocks().subscribe(LocalApi::ManagersContext(),
                                          weakly(this, [this] { updateIgnoredPoints(); }));
}

MergeTableController::~MergeTableController() = default;

// Rebuilds the set from nothing, since a cloud that has been unlocked must give its cells back.
// Stairs are added whatever the locks say, and cells where areas overlap are held once.
void MergeTableController::updateIgnoredPoints() {
    ignoredPoints_.clear();
    const auto ignore = [&](const std::vector<Point>& points) {
        ignoredPoints_.insert(points.begin(), points.end());
    };
    for (const TableCloudInfo& cloud : clouds_) {
        if (Lists::contains(cloudsLocks().lockedLocks().value(), cloud.cloudId)) {
            ignore(getPointsInArea(cloud.position, cloud.size));
        }
    }
    for (const TableStairsInfo& stairs : stairs_) {
        ignore(stairs.allPoints());
    }
    // What a cloud uncovers counts from now on, not only from the next save.
    if (lastTable_.value()) {
        updateItemsOnTable();
    }
}

void MergeTableController::openMergeLevelScene(Ref<ITaskController> taskController) {
    Provided<IBoardScreens>::get().openMergeLevelScene(this, std::move(taskController));
}

// Reads the record itself rather than the loaded board, which may have been built here and never
// saved. There must be a current player.
bool MergeTableController::isInRecord() const {
    return MergeEntitiesExtensions::getTable(*LocalApi::Instance().currentPlayer(), tableId());
}

void MergeTableController::setNewTable(const MergeTable& table, PendingActionMode saveMode) {
    if (isSavedInThisFrame(table)) {
        // The earlier save may have been queued for later while this caller wants it sent at once,
        // so the wish to send is passed on without a second action.
        if (saveMode == PendingActionMode::SaveImmediately) {
            ApiPendingActions::Instance().sendToServerLater();
        }
        return;
    }
    // The clone keeps later changes to the caller's board out of the save, and the random revision
    // makes onPlayerUpdated see it as new and load it.
    const auto saved = makeRef<PlayerMergeTable>(tableId(), Guid::random(), table.clone());
    // Noted before the action is added, because the save is loaded within that call and listeners
    // may ask for another save, which is compared with this one.
    lastSave_ = {saved, MainLoop::frameCount()};
    ApiPendingActions::Instance().addAction(
        makeRef<MergeTableSaveTableAction>(saved, !isInRecord()), saveMode);
}

// One move saves the board from several places: the move itself, the rewards that it brings, a
// task handed in. A save of the board as it was saved a moment ago would change nothing, but every
// listener of the player would hear of it. The board in the record is compared too, because a
// caller may have changed it in place before it asks for the save.
bool MergeTableController::isSavedInThisFrame(const MergeTable& table) const {
    const Ref<PlayerMergeTable>& saved = lastSave_.table;
    // The revision check makes sure that the noted save is still the one loaded. If another
    // revision was loaded later in the same frame, saving the earlier board again is a real change
    // and must go through.
    return saved && lastSave_.frame == MainLoop::frameCount() &&
           saved->revisionId == lastRevision_ && isInRecord() &&
           isSavedAlike(*saved->table, table) && isSavedAlike(*saved->table, this->table());
}

void MergeTableController::onPlayerUpdated(Ref<PlayerMergeTable> saved) {
    // A save made here arrives with a new revision and is loaded in full. An update in which this
    // board's revision stayed the same skips that, so the counts are not rebuilt and lastTable is
    // not set again.
    if (saved->revisionId != lastRevision_) {
        playerMergeTable_ = saved;
        ensureInitialTable();
    } else if (saved != playerMergeTable_) {
        // A reply brought the loaded revision anew. Rewards now go to that copy, not to ours.
        table().pendingContent = saved->table->pendingContent;
    }
    // Rewards can change under the same revision, so the queue is compared on every update, not
    // just after a load.
    refreshPendingContent();
}

void MergeTableController::ensureInitialTable() {
    // Without a record the board is built here under a default revision. It stays local until
    // something saves it, for instance ensureSaved ahead of a reward.
    if (!playerMergeTable_) {
        playerMergeTable_ =
            makeRef<PlayerMergeTable>(tableId(), Guid(), setup_.builder->createTable());
    }
    fitToBuilder(*playerMergeTable_->table);
    refreshLastTable();
}

void MergeTableController::ensureSaved() {
    // The same record check is part of isSavedInThisFrame, so a board that is missing there is
    // never skipped as already saved.
    if (!isInRecord()) {
        setNewTable(table(), PendingActionMode::SaveLater);
    }
}

void MergeTableController::resetTable() {
    if (playerMergeTable_) {
        // The revision is kept, so a later update that carries it does not load the old board over
        // the fresh one. With no board loaded yet, ensureInitialTable builds one anyway.
        playerMergeTable_->table = setup_.builder->createTable();
    }
    ensureInitialTable();
}

void MergeTableController::fitToBuilder(MergeTable& loaded) {
    MergeInventoryController::ensureInitialTable(loaded);
    // While the builder's size is unknown the optional is empty and equals no size, so the first
    // board always goes through the steps below, even if its size is already right.
    if (loaded.getSize() == builtSize_) {
        return;
    }
    const Ref<MergeTable> fresh = setup_.builder->createTable();
    loaded.appendTable(*fresh);
    // The exchange stores the size and returns the former value, which is empty on the first call
    // alone. The layout below is therefore applied to the first board, while a later one of
    // another size is just extended.
    if (std::exchange(builtSize_, fresh->getSize())) {
        return;
    }

    // What the player has not uncovered yet always follows the current layout.
    for (const MergeCell& cell : *fresh) {
        if (ignoredPoints_.contains(cell.coordinates)) {
            const bool isStairs = std::ranges::any_of(
                stairs_, [&](const auto& stairs) { return stairs.contains(cell.coordinates); });
            // The cell is not checked for null: the loaded board must have all cells of the fresh
            // one after the append. Stairs are cleared, and cells under locked clouds take the
            // builder's content, whatever the saved board held there.
            loaded.getCell(cell.coordinates)->content = isStairs ? nullptr : cell.content;
        }
    }
}

// Listeners may save, which comes back here, so each step reads the latest board afresh.
void MergeTableController::refreshLastTable() {
    // The revision is noted before the listeners run, so an update that arrives meanwhile with the
    // same revision is not loaded a second time.
    lastRevision_ = playerMergeTable_->revisionId;
    lastTable_.setValue(playerMergeTable_->table);
    updateItemsOnTable();
    inventory_->onTableUpdated(table());
}

void MergeTableController::refreshPendingContent() {
    const auto itemOf = [](const Ref<MergeCellContent>& content) { return content->item; };
    const MergeContents& pending = table().pendingContent;
    // Queues are compared by item and order, so a change in other fields of a reward is not
    // announced. Listeners get clones, which stay apart from the board's own queue.
    if (!std::ranges::equal(pending, pendingContent_.value(), {}, itemOf, itemOf)) {
        pendingContent_.setValue(MergeItemExtension::clone(pending));
    }
}

void MergeTableController::updateItemsOnTable() {
    OrderedMap<const MergeItem*, int> counts;
    mixers_.clear();
    for (const MergeCell& cell : table()) {
        // The item is dereferenced below without a check, so this test has to turn away empty
        // cells too.
        if (mergeRules().isBlockedContent(cell)) {
            continue;
        }
        ++counts[cell.item()];
        if (MergeRules::isMixerGenerator(*cell.item())) {
            mixers_.push_back(cell);
        }
    }
    // Generators and mixers are brought up to date before the revision number rises, so its
    // listeners read fresh values. A change in the inventory alone updates the groups but does not
    // raise the number.
    generatorsByGroup_.clear();
    for (const MergeItem* generator : getAllGenerators()) {
        ++generatorsByGroup_[generator->groupId];
    }
    if (!DictionaryExtension::IsDictionaryEqualTo(counts, itemsOnTable_)) {
        itemsOnTable_ = std::move(counts);
        itemsOnTableRevision_.setValue(itemsOnTableRevision_.value() + 1);
    }
}

void MergeTableController::changeFloor(FloorDirection direction) {
    const int floor = currentFloor_.value() + (direction == FloorDirection::Up ? 1 : -1);
    // A step past either end is ignored: with two floors, going up from floor 1 gives 2, which is
    // not below 2, and the floor stays 1.
    if (floor >= 0 && floor < table().floors()) {
        currentFloor_.setValue(floor);
    }
}

int MergeTableController::getItemsAmount(const std::string& itemId) const {
    return itemsOnTable_.valueOr(ItemsList::Instance().getItemBySerializationId(itemId));
}

int MergeTableController::getItemsAmount(const Callback<bool(const MergeItem&)>& condition) const {
    // If two kinds pass, with 2 and 3 on the board, the result is 2 or 3 by their order in the
    // map, not 5. No match gives 0.
    const auto* entry =
        Lists::findIf(itemsOnTable_, [&](const auto& each) { return condition(*each.first); });
    return entry ? entry->second : 0;
}

int MergeTableController::getItemsAmountFromTableOrInventory(const MergeItem& item) const {
    return itemsOnTable_.valueOr(&item) + inventory_->getItemsAmount(item);
}

bool MergeTableController::isEnoughItems(const Quantities& requirements) const {
    return getRemainingRequirements(requirements).empty();
}

OrderedMap<std::string, int>
MergeTableController::getRemainingRequirements(const Quantities& requirements) const {
    OrderedMap<std::string, int> remaining;
    for (const auto& [itemId, required] : getTotalItems(requirements)) {
        // With 5 required and 3 in play, 2 are missing. With 7 in play the difference is -2 and
        // the item is left out, so an empty result means that all is there.
        if (const int missing = required - getItemsAmount(itemId); missing > 0) {
            remaining.set(itemId, missing);
        }
    }
    return remaining;
}

IMergeTableController::Locations MergeTableController::findItems(const Quantities& items) const {
    Locations found;
    // Amounts are summed first, because two searches for one item would both return the same first
    // cells. The pair is copied, so counting down leaves the totals alone.
    for (auto [itemId, wanted] : getTotalItems(items)) {
        const MergeItem* item = ItemsList::Instance().getItemBySerializationId(itemId);
        for (const MergeCell& cell : table()) {
            if (wanted > 0 && cell.item() == item && !mergeRules().isBlockedContent(cell)) {
                found.push_back({cell.coordinates, item});
                --wanted;
            }
        }
    }
    return found;
}

void MergeTableController::useMergeItems(const Locations& items, bool showRemoveAnimation) {
    for (const MergeItemLocation& location : items) {
        MergeCell* cell = table().getCell(location.coordinates);
        // A location may be out of date by now, so a cell that is gone or holds another item is
        // left as it is.
        if (cell && cell->item() == location.item) {
            cell->content = nullptr;
        }
    }
    // The cells were emptied in place, so the save has to follow. The signal comes after it, when
    // listeners already find lastTable without the items.
    setNewTable(table(), PendingActionMode::SaveLater);
    if (showRemoveAnimation) {
        itemsRemoved_.emit(items);
    }
}

std::vector<MergeCell> MergeTableController::getGeneratorCellsFromBoard() const {
    std::vector<MergeCell> cells;
    // The cells are copied, so the list stays usable after a save has replaced the board.
    std::ranges::copy_if(table(), std::back_inserter(cells),
                         [&](const MergeCell& cell) { return mergeRules().isGenerator(cell); });
    return cells;
}

MergeItems MergeTableController::getGeneratorFromBoard() const {
    MergeItems generators;
    for (const MergeCell& cell : getGeneratorCellsFromBoard()) {
        generators.push_back(cell.item());
    }
    return generators;
}

MergeItems MergeTableController::getGeneratorsFromInventory() const {
    MergeItems generators;
    for (const Ref<MergeCellContent>& stored : table().inventory) {
        // Stored contents have no cell, so the item alone decides here, while the board asks the
        // rules about the whole cell.
        if (MergeRules::isGenerator(*stored->item)) {
            generators.push_back(stored->item);
        }
    }
    return generators;
}

MergeItems MergeTableController::getAllGenerators() const {
    // One entry for each generator, repeats included: updateItemsOnTable counts them to get the
    // number in each group.
    MergeItems generators = getGeneratorFromBoard();
    Lists::append(generators, getGeneratorsFromInventory());
    return generators;
}

void MergeTableController::addItemsToTable(const Quantities& newItems, bool addToFront) {
    MergeContents contents;
    for (const MergeItemQuantity& quantity : newItems) {
        Lists::append(contents, createNewContent(quantity));
    }
    addPendingContentToGivenTable(contents, addToFront);
    // This save does not disturb the rewards just queued, as a board in the record keeps its
    // waiting content. If ensureSaved has stored the same board in this frame, it can be skipped.
    setNewTable(table(), PendingActionMode::SaveLater);
}

void MergeTableController::addPendingContentToGivenTable(const MergeContents& contents,
                                                         bool addToFront) {
    if (contents.empty()) {
        return;
    }
    // The save that creates the board must enter the queue ahead of the rewards that are meant for
    // it.
    ensureSaved();
    ApiPendingActions::Instance().addAction(
        makeRef<MergeTableAddPendingContent>(tableId(), contents, addToFront),
        PendingActionMode::SaveLater);
}

void MergeTableController::removePendingContent(const MergeCellContent& content) {
    ApiPendingActions::Instance().addAction(
        makeRef<MergeTableRemovePendingContent>(tableId(), content.clone()),
        PendingActionMode::SaveLater);
}

void MergeTableController::resetPendingContent(PendingActionMode saveMode) {
    // The published queue is not touched here. It follows when the player update reaches
    // refreshPendingContent.
    ApiPendingActions::Instance().addAction(makeRef<MergeTableResetPendingContent>(tableId()),
                                            saveMode);
}
