#pragma once

#include <string>
#include <vector>

#include "catalog/merge_item_quantity.h"

/// The last items that a mixer asked for.
struct ItemHistory {
    int maxSize = 0;
    /// The mixer's item id.
    std::string historyId;
    /// Oldest first.
    std::vector<MergeItemRequirement> requiredItemsHistory;

    void updateRequiredHistory(const MergeItemRequirement& requirement);
    /// 0 for the newest entry, 1 for the one before it; -1 when absent.
    int getPlaceInHistory(const MergeItem& item) const;
    bool isInHistory(const MergeItem& item) const { return getPlaceInHistory(item) >= 0; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// The histories of all mixers, as the game-state record holds them.
struct PlayerItemsHistory {
    std::vector<ItemHistory> itemsHistory;

    const ItemHistory* getHistoryById(const std::string& id) const;
    void updateOrCreateHistory(const ItemHistory& history);

    void fromJSON(const JSONObject& json);
};
