/*
 * Converts an item to its group and level, writes that pair as text and finds the item again
 * through the catalog singleton.
 */
#include "catalog/merge_item_id.h"

#include "catalog/items_list.h"

MergeItemId MergeItemId::create(const MergeItem& item) {
    return {item.groupId, item.level};
}

std::string MergeItemId::serializeId() const {
    return groupId + ":" + std::to_string(level);
}

const MergeItem* MergeItemId::item() const {
    return ItemsList::Instance().getItem(*this);
}
