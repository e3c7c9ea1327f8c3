#pragma once

#include <vector>

#include "catalog/merge_item_quantity.h"
#include "core/json/json.h"

/// Items that the backend has granted the player and that have not been handed over yet.
struct PendingFreeItems {
    std::vector<MergeItemQuantity> items;

    JSONObject toJSON() const { return {{"items", items}}; }
    void fromJSON(const JSONObject& json) { json.read("items", items); }
};
