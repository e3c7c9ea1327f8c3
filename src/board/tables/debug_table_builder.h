#pragma once

#include "board/tables/main_table_builder.h"

/// A developer's variant of the main board, crowded with random items.
class DebugTableBuilder final : public MainTableBuilder {
public:
    Ref<MergeTable> createTable() const override;
    std::vector<TableCloudInfo> createClouds() const override;
    std::vector<TableStairsInfo> createStairs() const override { return {}; }

protected:
    /// The piggy bank's alone.
    TableEvents createTableEvents() const override;
};
