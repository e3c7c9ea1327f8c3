#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/model/merge_table.h"
#include "board/model/table_areas.h"

class ExperienceLockController;
class IMergeTableController;

/// The factory of one kind of board.
class IMergeTableBuilder : public Object {
public:
    /// The board that a new player starts with.
    virtual Ref<MergeTable> createTable() const = 0;
    virtual std::vector<TableCloudInfo> createClouds() const = 0;
    virtual std::vector<TableStairsInfo> createStairs() const = 0;
    virtual Ref<IMergeTableController> createTableController(const std::string& tableId) = 0;
};

/// What the builders have in common.
class BaseTableBuilder : public IMergeTableBuilder {
protected:
    /// Puts a fresh content of the item, given by its id, in place of whatever is there.
    static void addItem(MergeTable& table, Point point, std::string_view itemId,
                        BlockingLayerType cover);
    /// Registers one level lock for each cloud.
    Ref<ExperienceLockController> createCloudLocksController(const std::string& lockGroupId) const;
};
