#pragma once

#include <string>
#include <string_view>

#include "board/model/merge_table.h"
#include "platform/base/guid.h"

class MergePlayer;

/// A board as it is saved in the game-state record.
class PlayerMergeTable final : public Object {
public:
    PlayerMergeTable() = default;
    PlayerMergeTable(std::string tableId, Guid revisionId, Ref<MergeTable> table)
        : tableId(std::move(tableId)), revisionId(revisionId), table(std::move(table)) {}

    std::string tableId;
    /// New with every save. A reward that writes into the record puts its own id here.
    Guid revisionId;
    Ref<MergeTable> table;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

namespace MergeEntitiesExtensions {

/// The record's first saved board of that id, or null.
PlayerMergeTable* getTable(const MergePlayer& player, std::string_view tableId);

} // namespace MergeEntitiesExtensions
