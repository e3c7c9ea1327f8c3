/*
 * The actions that change a player's saved boards, each giving its parameters as JSON and applying
 * itself to the player's data. Saving a table and changing its pending content are kept apart: a
 * save replaces the record but never the pending content of a board that exists, which only the
 * other actions touch. Those do nothing when the player has no such board.
 */
#include "board/tables/merge_table_actions.h"

#include <algorithm>

#include "backend/player/merge_player.h"
#include "board/items/merge_item_extension.h"
#include "core/json/json.h"

using MergeEntitiesExtensions::getTable;

JSONObject MergeTableSaveTableAction::getActionParams() const {
    return {{"mergeTable", mergeTable_}};
}

void MergeTableSaveTableAction::updatePlayer(MergePlayer& player) {
    // Clones the table, so that later changes to the action's table do not reach the saved record.
    const auto saved = makeRef<PlayerMergeTable>(mergeTable_->tableId, mergeTable_->revisionId,
                                                 mergeTable_->table->clone());
    // For an unknown board getTable gives null, which matches no entry, so the search ends at
    // end() and the board is added with its own pending content.
    const auto old = std::ranges::find(*player.mergeTables, getTable(player, saved->tableId),
                                       &Ref<PlayerMergeTable>::get);
    if (old == player.mergeTables->end()) {
        player.mergeTables->push_back(saved);
        return;
    }
    // Pending content may have been added since this table was captured. Without this line the
    // save would bring back removed items and lose new ones.
    saved->table->pendingContent = (*old)->table->pendingContent;
    *old = saved;
}

bool MergeTableSaveTableAction::shouldReplace(const PendingAction& old) const {
    const auto* save = dynamic_cast<const MergeTableSaveTableAction*>(&old);
    // A newer save of the same board makes the older one needless, as each holds the whole table.
    // A save that creates the board is never replaced.
    return save && !save->createsBoard_ && save->mergeTable_->tableId == mergeTable_->tableId;
}

JSONObject MergeTableAddPendingContent::getActionParams() const {
    return {{"content", content_}, {"tableId", tableId_}, {"addToFront", addToFront_}};
}

void MergeTableAddPendingContent::updatePlayer(MergePlayer& player) {
    if (const PlayerMergeTable* saved = getTable(player, tableId_)) {
        applyAddPendingContentToGivenTable(*saved->table, content_, addToFront_);
    }
}

JSONObject MergeTableRemovePendingContent::getActionParams() const {
    return {{"content", content_}, {"tableId", tableId_}};
}

void MergeTableRemovePendingContent::updatePlayer(MergePlayer& player) {
    const PlayerMergeTable* saved = getTable(player, tableId_);
    if (!saved) {
        return;
    }
    MergeContents& pending = saved->table->pendingContent;
    // Compares only the item, not its state, and removes a single entry even when several hold the
    // same item.
    const auto first = std::ranges::find_if(
        pending, [&](const Ref<MergeCellContent>& each) { return each->item == content_->item; });
    if (first != pending.end()) {
        pending.erase(first);
    }
}

JSONObject MergeTableResetPendingContent::getActionParams() const {
    return {{"tableId", tableId_}};
}

void MergeTableResetPendingContent::updatePlayer(MergePlayer& player) {
    if (const PlayerMergeTable* saved = getTable(player, tableId_)) {
        saved->table->pendingContent.clear();
    }
}

void applyAddPendingContentToGivenTable(MergeTable& table, const MergeContents& contents,
                                        bool addToFront) {
    // Copied before the insertion, so the table does not share its entries with the caller or with
    // the action that holds them.
    const MergeContents added = MergeItemExtension::clone(contents);
    MergeContents& pending = table.pendingContent;
    // The added contents keep their own order at either end. With c pending, adding a and b gives
    // a, b, c at the front and c, a, b at the back.
    pending.insert(addToFront ? pending.begin() : pending.end(), added.begin(), added.end());
}
