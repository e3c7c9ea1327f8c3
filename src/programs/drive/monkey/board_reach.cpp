/*
 * Translates the merge board into places on the screen that a player can touch. It walks the table
 * of the running game, keeps the cells of the current floor that the rules don't ignore, and
 * converts their coordinates to pixels. The result is a snapshot, so positions and items hold only
 * until the board changes.
 */
#include "programs/drive/monkey/board_reach.h"

#include "board/game/merge_game_runner.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/game_state.h"

std::vector<CellInReach> cellsInReach() {
    const auto* scene = dynamic_cast<MergeLevelScene*>(GameScene::activeScene());
    // The order matters: the manager is asked only once the scene is known to be a board.
    if (!scene || !scene->manager().isAlive() || !GameState::isLoaded()) {
        return {};
    }
    const MergeGameRunner& game = *scene->manager();
    const TableRenderingInfo& drawn = scene->mergeAnimation().tableRenderingInfo();
    std::vector<CellInReach> cells;
    for (const MergeCell& cell : game.table()) {
        if (cell.coordinates.z == game.mergeTableController().currentFloor().value() &&
            !game.mergeRules().isIgnoredCell(cell)) {
            cells.push_back({UiRoot::toPixels(drawn.tablePointToRealWorldSpace(cell.coordinates)),
                             cell.item(),
                             cell.content && game.mergeRules().isBlockedContent(cell)});
        }
    }
    return cells;
}
