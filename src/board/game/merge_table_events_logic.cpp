/*
 * Brings the generators of table events onto the board and clears expired events from the cells,
 * the inventory and the pending queue. Both directions first collect from all events and only then
 * change the board. Two flags on each event, areAllGeneratorsAdded and areAllGeneratorsRemoved,
 * let later calls return early once a direction is finished. The collecting methods set these
 * flags, and each clears the flag of the other direction, so calling one is more than a query.
 */
#include "board/game/merge_table_events_logic.h"

#include "board/game/board_presentation.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_table_controller_interface.h"
#include "platform/base/lists.h"

#include <algorithm>

namespace {

/// The generators of the list once each, in their first place.
MergeItems distinctGenerators(const MergeItems& generators) {
    MergeItems distinct;
    for (const MergeItem* generator : generators) {
        // Compares serialized ids, not addresses. Repeats in an event's list stand for wanted
        // copies, which tryToGetGeneratorsForAdding counts on the full list.
        if (generator && std::ranges::none_of(distinct, [&](const MergeItem* seen) {
                return seen->serializeId() == generator->serializeId();
            })) {
            distinct.push_back(generator);
        }
    }
    return distinct;
}

/// The generator's own group, then those of everything it makes.
std::vector<std::string> eventGroupIds(const MergeItem& generator) {
    std::vector<std::string> groupIds{generator.groupId};
    if (generator.producedItems) {
        for (const ProducedGroup& produced : generator.producedItems->producedGroups()) {
            groupIds.push_back(produced.groupId);
        }
    }
    return groupIds;
}

void appendEntries(MergeContents& to, const MergeContents& from, const std::string& groupId) {
    for (const Ref<MergeCellContent>& content : from) {
        // Two generators may share a group, so an entry that is already listed must not be added
        // again.
        if (content->item->groupId == groupId && !Lists::contains(to, content)) {
            to.push_back(content);
        }
    }
}

} // namespace

const TableEvents& MergeTableEventsLogic::tableEvents() const {
    return gameRunner_->mergeTableController().tableEvents();
}

void MergeTableEventsLogic::initTableEvents() {
    for (const Ref<ITableEvent>& tableEvent : tableEvents()) {
        tableEvent->init(*gameRunner_);
    }
}

void MergeTableEventsLogic::tryToAddTableEventsGenerators() {
    MergeItems toAdd;
    for (const Ref<ITableEvent>& tableEvent : tableEvents()) {
        if (tableEvent->canSpawnEventItems()) {
            std::ranges::copy(tryToGetGeneratorsForAdding(*tableEvent), std::back_inserter(toAdd));
        }
    }
    MergeMechanics& mechanics = gameRunner_->mergeMechanics();
    const Point target{0, 0, gameRunner_->mergeTableController().currentFloor().value()};
    for (const MergeItem* generator : toAdd) {
        MergeCell* cell = mechanics.findNearestFreeCell(target);
        if (!cell) {
            // Nothing is recorded for a generator without room; its event's areAllGeneratorsAdded
            // stays unset, so a later call finds it missing again.
            continue;
        }
        Ref<MergeCellContent> content = MergeRules::createCellContent(*generator);
        if (generator->productionRenewals == MergeItem::ProductionRenewals::RequireItems &&
            generator->requiredItems) {
            mechanics.generateNewRequiredItems(*content);
        }
        // The cell has to be filled before the next search, or the following generator could be
        // given the same one. The animation also needs the content in place.
        cell->content = std::move(content);
        gameRunner_->animationsLogic().createMergeResult(*cell);
    }
}

MergeItems MergeTableEventsLogic::tryToGetGeneratorsForAdding(ITableEvent& tableEvent) {
    if (tableEvent.areAllGeneratorsAdded) {
        return {};
    }
    const MergeItems& wanted = tableEvent.eventGenerators();
    const IMergeTableController& controller = gameRunner_->mergeTableController();
    MergeItems missing;
    size_t presentTotal = 0;
    for (const MergeItem* generator : distinctGenerators(wanted)) {
        const int present = controller.getItemsAmountFromTableOrInventory(*generator);
        // A negative amount would turn into a huge number in the unsigned total, hence the clamp.
        presentTotal += static_cast<size_t>(std::max(present, 0));
        // If A, A and B are wanted and one A is present, A has 2 copies and lacks one, B lacks
        // one, and the result is A and B. With more present than wanted, the loop below adds
        // nothing.
        const auto copies = std::ranges::count_if(
            wanted, [&](const MergeItem* each) { return each && *each == *generator; });
        for (auto i = static_cast<decltype(copies)>(present); i < copies; ++i) {
            missing.push_back(generator);
        }
    }
    // Judged by what was present before this call, not by what is about to be placed. In the
    // example the total is 1 of 3, so only a later call that counts all 3 sets the flag.
    tableEvent.areAllGeneratorsAdded = presentTotal == wanted.size();
    tableEvent.areAllGeneratorsRemoved = false;
    return missing;
}

bool MergeTableEventsLogic::tryToRemoveTableEventsElements() {
    TableEventData all;
    for (const Ref<ITableEvent>& tableEvent : tableEvents()) {
        if (!tableEvent->isEventItemsExpired()) {
            continue;
        }
        const TableEventData found = tryToGetElementsForRemoving(*tableEvent);
        if (found.isInitialized()) {
            std::ranges::copy(found.tableContent, std::back_inserter(all.tableContent));
            std::ranges::copy(found.inventoryContent, std::back_inserter(all.inventoryContent));
            std::ranges::copy(found.pendingContent, std::back_inserter(all.pendingContent));
        }
    }
    if (!all.isInitialized()) {
        return false;
    }
    BoardPresentation& view = gameRunner_->animationsLogic();
    for (MergeCell* cell : all.tableContent) {
        // Duplicates are filtered within one event only, so two events may list the same cell. The
        // exchange empties it at the first visit and yields null at the second, while the local
        // reference keeps the content alive for the view.
        if (const Ref<MergeCellContent> content = std::exchange(cell->content, nullptr)) {
            view.destroyContent(*content, cell->coordinates);
        }
    }
    IMergeTableController& controller = gameRunner_->mergeTableController();
    MergeInventoryController& inventory = controller.inventoryController();
    // These lists hold their own references, so removing from the inventory or the pending queue
    // does not disturb the loops.
    for (const Ref<MergeCellContent>& entry : all.inventoryContent) {
        if (inventory.containsElement(*entry->item)) {
            inventory.removeItem(gameRunner_->table(), *entry);
        }
    }
    for (const Ref<MergeCellContent>& entry : all.pendingContent) {
        controller.removePendingContent(*entry);
    }
    return true;
}

TableEventData MergeTableEventsLogic::tryToGetElementsForRemoving(ITableEvent& tableEvent) {
    if (tableEvent.areAllGeneratorsRemoved) {
        return {};
    }
    MergeTable& table = gameRunner_->table();
    const MergeRules& rules = gameRunner_->mergeRules();
    TableEventData found;
    for (const MergeItem* generator : distinctGenerators(tableEvent.eventGenerators())) {
        for (const std::string& groupId : eventGroupIds(*generator)) {
            for (MergeCell& cell : table) {
                // Blocked contents are passed over and do not count as found.
                if (!rules.isBlockedContent(cell) && cell.item()->groupId == groupId &&
                    !Lists::contains(found.tableContent, &cell)) {
                    found.tableContent.push_back(&cell);
                }
            }
            appendEntries(found.inventoryContent, table.inventory, groupId);
            appendEntries(found.pendingContent, table.pendingContent, groupId);
        }
    }
    // Only a pass that finds nothing sets the flag: the first call hands over the elements, the
    // next one confirms that none are left, and those after it return at once.
    tableEvent.areAllGeneratorsRemoved = !found.isInitialized();
    tableEvent.areAllGeneratorsAdded = false;
    return found;
}
