/*
 * Gives concrete builders two steps: placing an item in a board's cell, and turning the builder's
 * own clouds into level locks under one group id.
 */
#include "board/tables/table_builder.h"

#include <stdexcept>

#include "board/rules/merge_rules.h"
#include "catalog/items_list.h"
#include "economy/experience/experience_locks.h"

void BaseTableBuilder::addItem(MergeTable& table, Point point, std::string_view itemId,
                               BlockingLayerType cover) {
    const MergeItem* item = ItemsList::Instance().getItemBySerializationId(itemId);
    MergeCell* cell = table.getCell(point);
    // An unknown item id or a point without a cell throws before this call has changed the board.
    if (!item || !cell) {
        throw std::logic_error("Cannot put " + std::string(itemId) + " at " + point.toString());
    }
    cell->content = MergeRules::createCellContent(*item);
    // Set after the new content is in, because the old content goes together with its layers.
    cell->content->blockingLayers = cover;
}

Ref<ExperienceLockController>
BaseTableBuilder::createCloudLocksController(const std::string& lockGroupId) const {
    std::vector<ExperienceLockInfo> locks;
    for (const TableCloudInfo& cloud : createClouds()) {
        locks.push_back({cloud.cloudId, cloud.level});
    }
    return ExperienceLockManager::Instance().registerController(lockGroupId, std::move(locks));
}
