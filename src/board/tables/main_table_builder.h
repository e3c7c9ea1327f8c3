#pragma once

#include "board/tables/table_builder.h"
#include "board/tables/table_event.h"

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

protected:
    /// The piggy bank's, Halloween's and Christmas's.
    virtual TableEvents createTableEvents() const;

private:
    static Ref<MergeRules> createRules();
};
