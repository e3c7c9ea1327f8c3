/*
 * Turns a saved board into JSON and back under the same three keys, and finds a board in a
 * player's record by linear search.
 */
#include "board/tables/player_merge_table.h"

#include "backend/player/merge_player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

JSONObject PlayerMergeTable::toJSON() const {
    return {{"id", tableId}, {"revisionId", revisionId}, {"table", table}};
}

void PlayerMergeTable::fromJSON(const JSONObject& json) {
    json.read("id", tableId).read("revisionId", revisionId).read("table", table);
}

PlayerMergeTable* MergeEntitiesExtensions::getTable(const MergePlayer& player,
                                                    std::string_view tableId) {
    for (const Ref<PlayerMergeTable>& saved : *player.mergeTables) {
        if (saved->tableId == tableId) {
            return saved.get();
        }
    }
    // The result is a bare pointer that owns nothing, so it must not outlast the record's entry.
    return nullptr;
}

template class Section<std::vector<Ref<PlayerMergeTable>>>;
