/*
 * A debug widget that puts a chosen item on a chosen board, or swaps the main board for a debug
 * one. Each draw passes the current choices to the dropdowns and stores what they return, so the
 * fields carry the selection from one draw to the next. The catalog's groups and levels are kept
 * after the first read, while the table ids are asked for at each draw.
 */
#include "app/loading/load_game.h"
#include "board/tables/debug_table_builder.h"
#include "board/tables/merge_tables_manager.h"
#include "catalog/items_list.h"
#include "catalog/level_texts.h"
#include "core/debug/game_test_widget.h"

#include <map>

namespace {

/// Gives one unit of any item to any loaded board.
class CraftItemGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Craft Item"; }
    bool isActive() const override { return parent().isPlaying() && LoadGame::IsGameReady(); }

    void drawWidget() override {
        if (groupsLevelsPairs_.empty()) {
            readCatalog();
        }
        const MergeTablesManager& boards = MergeTablesManager::Instance();
        groupId_ = Dropdown("Group", groupId_, groupIds_);
        itemLevel_ = Dropdown("Item Level", itemLevel_, groupsLevelsPairs_[groupId_]);
        tableId_ = Dropdown("Table", tableId_, boards.activeTableIds());
        if (Button("Add To Table")) {
            // The id is the group and the level text joined by a colon. When the lookup gives
            // null, as for a choice that names no item, the button adds nothing.
            if (const MergeItem* item =
                    ItemsList::Instance().getItemById(groupId_ + ":" + itemLevel_)) {
                boards.getTableControllerByIdOrMain(tableId_)->addItemsToTable(
                    {ItemsList::getItemQuantity(*item, 1)}, true);
            }
        }
        if (Button("Install Debug Table")) {
            boards.getMainTableController()->setNewTable(
                *makeRef<DebugTableBuilder>()->createTable(), PendingActionMode::SaveImmediately);
            LoadGame::reloadGame();
        }
    }

private:
    void readCatalog() {
        groupsLevelsPairs_ = levelTextsByGroup();
        for (const auto& [groupId, levels] : groupsLevelsPairs_) {
            groupIds_.push_back(groupId);
        }
    }

    std::map<std::string, DropdownOptions> groupsLevelsPairs_;
    DropdownOptions groupIds_;
    std::string groupId_;
    std::string itemLevel_;
    std::string tableId_;
};

} // namespace

REGISTER_GAME_TEST_WIDGET(CraftItemGameTest, 41);
