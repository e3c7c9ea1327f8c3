/*
 * Keeps one controller for each board id, made on demand by the builder registered under that id,
 * and passes player updates on to them. The main board's builder is registered on construction,
 * and init creates its controller before it listens to the player. Other boards join through
 * registerTableBuilder. Lookups of an unknown id give null, except where the main board stands in.
 */
#include "board/tables/merge_tables_manager.h"

#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/tables/main_table_builder.h"
#include "board/tables/player_merge_table.h"

MergeTablesManager::MergeTablesManager() {
    tableCreators_.set(MAIN_TABLE_ID, makeRef<MainTableBuilder>());
}

void MergeTablesManager::init() {
    createTableController(MAIN_TABLE_ID);
    LocalApi::Instance().playerUpdate.subscribe(LocalApi::ManagersContext(),
                                                weakly(this, [this] { onPlayerUpdated(); }));
    // Comes last, so a board that the record has supplied by then is kept, and a new one is built
    // only without it.
    getMainTableController()->ensureInitialTable();
}

bool MergeTablesManager::registerTableBuilder(const std::string& tableId,
                                              Ref<IMergeTableBuilder> builder) {
    if (tableCreators_.valueOr(tableId) == builder) {
        return false;
    }
    tableCreators_.set(tableId, std::move(builder));
    // createTableController keeps a controller that exists, so the one made by the former builder
    // has to go first. The update that follows loads the record into the new one.
    tableManagers_.erase(tableId);
    createTableController(tableId);
    onPlayerUpdated();
    return true;
}

Ref<IMergeTableController> MergeTablesManager::createTableController(const std::string& tableId) {
    if (!tableManagers_.contains(tableId) && tableCreators_.contains(tableId)) {
        tableManagers_.set(tableId, tableCreators_.at(tableId)->createTableController(tableId));
    }
    return getTableController(tableId);
}

void MergeTablesManager::onPlayerUpdated() {
    // Loading one board may save another, so each is looked up only when its turn comes.
    for (const std::string& tableId : activeTableIds()) {
        const Ref<MergePlayer> player = LocalApi::Instance().currentPlayer();
        if (auto* saved = player ? MergeEntitiesExtensions::getTable(*player, tableId) : nullptr) {
            getTableController(tableId)->onPlayerUpdated(saved);
        }
    }
}

Ref<IMergeTableController>
MergeTablesManager::getTableController(const std::string& tableId) const {
    return tableManagers_.valueOr(tableId);
}

Ref<IMergeTableController> MergeTablesManager::getMainTableController() const {
    return getTableController(MAIN_TABLE_ID);
}

Ref<IMergeTableController>
MergeTablesManager::getTableControllerByIdOrMain(const std::string& tableId) const {
    const Ref<IMergeTableController> controller = getTableController(tableId);
    return controller ? controller : getMainTableController();
}

std::vector<std::string> MergeTablesManager::activeTableIds() const {
    std::vector<std::string> ids;
    for (const auto& [tableId, controller] : tableManagers_) {
        ids.push_back(tableId);
    }
    return ids;
}

std::vector<Ref<IMergeTableController>> MergeTablesManager::activeTableControllers() const {
    std::vector<Ref<IMergeTableController>> controllers;
    for (const auto& [tableId, controller] : tableManagers_) {
        controllers.push_back(controller);
    }
    return controllers;
}
