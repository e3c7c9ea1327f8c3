#pragma once

#include "board/tables/table_builder.h"

class MergeRules;

/// Builds the permanent board: seven by nine cells on two floors.
class MainTableBuilder : public BaseTableBuilder {
public:
    static constexpr const char* MAIN_TABLE_EXPERIENCE_LOCK_ID = "table";
    static constexpr Size SIZE{7, 9, 2};

    Ref<MergeTable> createTable() const override;
    std::vector<TableCloudInfo> createClouds() const override;
    std::vector<TableStairsInfo> createStairs() const override;
    Ref<IMergeTableController> createTableController(const std::string& tableId) override;

private:
    static Ref<MergeRules> createRules();
};
