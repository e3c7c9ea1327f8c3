#pragma once

#include "board/tables/merge_table_controller_interface.h"
#include "framework/patterns/manager.h"

class IMergeTableBuilder;

/// Owns every board by its table id, and hands each its record whenever the player changes.
class MergeTablesManager : public Manager<MergeTablesManager> {
public:
    static constexpr const char* MAIN_TABLE_ID = "main";

    MergeTablesManager();

    void init() override;

    /// For event boards. Tells whether the builder was new for that id; then the board gets a new
    /// controller, loaded from the record.
    bool registerTableBuilder(const std::string& tableId, Ref<IMergeTableBuilder> builder);

    /// Empty until the board has a controller.
    Ref<IMergeTableController> getTableController(const std::string& tableId) const;
    Ref<IMergeTableController> getMainTableController() const;
    Ref<IMergeTableController> getTableControllerByIdOrMain(const std::string& tableId) const;
    std::vector<std::string> activeTableIds() const;
    std::vector<Ref<IMergeTableController>> activeTableControllers() const;

private:
    /// Empty for an id without a builder.
    Ref<IMergeTableController> createTableController(const std::string& tableId);
    void onPlayerUpdated();

    OrderedMap<std::string, Ref<IMergeTableBuilder>> tableCreators_;
    OrderedMap<std::string, Ref<IMergeTableController>> tableManagers_;
};
