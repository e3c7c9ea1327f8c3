/*
 * Lets drive scripts lay out the merge board, open it, find places on it and read it back. The
 * commands that fill or empty cells all end in put, which changes either the running board with
 * its animations or the stored table when no board is open. Arguments become cells and catalog
 * items through two shared helpers that fail the script on a wrong one. Pending and free items
 * take no cell and go through the controller or the queue of actions instead.
 */
#include "backend/pending/api_pending_actions.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "board/discoveries/discoveries_manager.h"
#include "board/discoveries/discovery_actions.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_inventory_controller.h"
#include "board/tables/merge_tables_manager.h"
#include "board/ui/all_merge_items_rendering.h"
#include "board_scene/merge_basic_animation.h"
#include "board_scene/merge_level_scene.h"
#include "catalog/items_list.h"
#include "events/train/train_shipments_manager.h"
#include "platform/base/lists.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"
#include "world/lines/world_task_controller.h"
#include "world/task_manager.h"

#include <algorithm>
#include <cstdio>

namespace {

/// The board scene, once its game runs.
MergeLevelScene* boardScene() {
    auto* scene = dynamic_cast<MergeLevelScene*>(GameScene::activeScene());
    // A board scene whose manager is not alive counts as no board, so that callers fall back on
    // the stored table.
    return scene && scene->manager().isAlive() ? scene : nullptr;
}

// Gives the controller of the board on show, or the main table's when none is open.
IMergeTableController& board() {
    if (const MergeLevelScene* scene = boardScene()) {
        return scene->manager()->mergeTableController();
    }
    return *MergeTablesManager::Instance().getMainTableController();
}

/// The board as the player would see it: the working copy while one is open.
MergeTable& table() {
    // The stored table is dereferenced as it is, so there must be one by the time this is called.
    return boardScene() ? boardScene()->manager()->table() : *board().lastTable().value();
}

// Reads X and Y from two arguments in a row, on the floor shown now. In "given item ID at X Y" the
// ID is argument 0, so the cell starts at 1. The dereference at the end relies on Driver::fail not
// returning.
MergeCell& cellAt(const Phrase& phrase, size_t firstArgument) {
    MergeCell* cell =
        table().getCell({phrase.number(firstArgument), phrase.number(firstArgument + 1),
                         board().currentFloor().value()});
    if (!cell) {
        Driver::fail("the board has no such cell");
    }
    return *cell;
}

const MergeItem& itemNamed(const std::string& id) {
    // This is the catalog's own object, which is why callers may compare items by address.
    const MergeItem* item = ItemsList::Instance().getItemBySerializationId(id);
    if (!item) {
        Driver::fail("the catalog has no " + id);
    }
    return *item;
}

// Replaces what the cell holds; null empties it. The cell must belong to table(), since that is
// the table saved when no board is open.
void put(MergeCell& cell, Ref<MergeCellContent> content) {
    // Keeping the old content here holds it alive for its removal from the view, after the cell
    // has let go of it.
    const Ref<MergeCellContent> old = std::exchange(cell.content, std::move(content));
    const MergeLevelScene* scene = boardScene();
    if (!scene) {
        board().setNewTable(table(), PendingActionMode::SaveImmediately);
        return;
    }
    MergeGameRunner& runner = *scene->manager();
    if (old) {
        runner.animationsLogic().destroyContent(*old, cell.coordinates);
    }
    if (cell.content) {
        runner.animationsLogic().createMergeResult(cell);
    }
    // Comes last, when the cell and its picture are both in place, so that the game treats the
    // change like a finished move.
    runner.mergeMechanics().onMoveMade();
}

void givenItem(Driver&, const Phrase& phrase) {
    put(cellAt(phrase, 1), MergeRules::createCellContent(itemNamed(phrase.text(0))));
}

/// A generator that has run empty and waits for its refill.
void givenEmptyGenerator(Driver&, const Phrase& phrase) {
    const Ref<MergeCellContent> content = MergeRules::createCellContent(itemNamed(phrase.text(0)));
    content->tag = MergeCellContentTag::NeedsMinBatchRespawned;
    // Stamped with the backend's present time, so that the wait starts from now.
    content->lastItemRespawn = BackendTime::BackendNow();
    put(cellAt(phrase, 1), content);
}

void givenCoveredItem(Driver&, const Phrase& phrase) {
    const Ref<MergeCellContent> content = MergeRules::createCellContent(itemNamed(phrase.text(1)));
    // The kind of cover is argument 0 here, which moves the ID to 1 and the cell to 2. Only the
    // bubble is also stamped with a time.
    if (phrase.text(0) == "webbed") {
        content->blockingLayers = BlockingLayerType::BlockedVisible;
    } else {
        content->blockingLayers = BlockingLayerType::VideoBubble;
        content->lastItemRespawn = BackendTime::BackendNow();
    }
    put(cellAt(phrase, 2), content);
}

/// A mixer with a request of one of each of two items, in place of the one it would draw.
void givenMixer(Driver&, const Phrase& phrase) {
    const Ref<MergeCellContent> content = MergeRules::createCellContent(itemNamed(phrase.text(0)));
    if (content->item->specialItemType != MergeItem::SpecialItemType::Mixer) {
        Driver::fail(phrase.text(0) + " is no mixer");
    }
    // Read before the list is cleared: the new requirements take over the sequence id of the
    // request they replace, or 0 if there was none.
    const int request = content->requiredItems.empty() ? 0 : content->requiredItems[0].sequenceId;
    content->requiredItems.clear();
    // Arguments 0 to 2 are the mixer and its cell, so the two wanted items are 3 and 4.
    for (const size_t argument : {3, 4}) {
        MergeItemRequirement requirement;
        requirement.mergeItemSerializationId = itemNamed(phrase.text(argument)).serializeId();
        requirement.amount = 1;
        requirement.sequenceId = request;
        content->requiredItems.push_back(requirement);
    }
    put(cellAt(phrase, 1), content);
}

void givenEmptyCells(Driver&, const Phrase& phrase) {
    const Point from = cellAt(phrase, 0).coordinates;
    const Point to = cellAt(phrase, 2).coordinates;
    // Both corners are included: from 2 3 to 4 5 the area is 3 by 3, nine cells. The first corner
    // must be the lower one on both axes, or a side comes out zero or negative. Each cell goes
    // through put, and so is a move or a save of its own.
    for (const Point point : getPointsInArea(from, {to.x - from.x + 1, to.y - from.y + 1})) {
        put(*table().getCell(point), nullptr);
    }
}

/// The items that a delivery still asks for, on the cells from X Y to the right.
void givenTrainItems(Driver&, const Phrase& phrase) {
    const std::vector<TrainTrack>& tracks = TrainShipmentsManager::trainShipments().trainTracks;
    const int trackId = phrase.number(0);
    if (trackId < 0 || trackId >= Lists::count(tracks)) {
        Driver::fail("there is no such track");
    }
    // A copy, so that the loop does not depend on the shipment's list staying as it is while put
    // runs game code.
    const std::vector<MergeItemQuantity> cars = tracks[trackId].requiredItems;
    int x = phrase.number(1);
    for (const MergeItemQuantity& car : cars) {
        // Cars that need nothing more take up no cell. With amounts 2, 0 and 1 and X at 3, items
        // land on 3 and 4: one for each open car, whatever its amount.
        if (car.amount > 0) {
            MergeCell* cell =
                table().getCell({x++, phrase.number(2), board().currentFloor().value()});
            if (!cell) {
                Driver::fail("the board has no such cell");
            }
            put(*cell, MergeRules::createCellContent(itemNamed(car.mergeItemSerializationId)));
        }
    }
}

void givenPendingItem(Driver&, const Phrase& phrase) {
    board().addItemsToTable({{itemNamed(phrase.text(0)).serializeId(), 1}}, false);
}

void givenFreeItem(Driver&, const Phrase& phrase) {
    // The action carries the whole list, so the new item is added to a copy of the present one and
    // the items already waiting are kept.
    PendingFreeItems granted = *LocalApi::Instance().currentPlayer()->pendingFreeItems;
    granted.items.push_back({itemNamed(phrase.text(0)).serializeId(), 1});
    ApiPendingActions::Instance().addAction(makeRef<PendingFreeItemsSave>(granted));
}

void openBoard(Driver& driver, const Phrase&) {
    if (!boardScene()) {
        board().openMergeLevelScene(TaskManager::Instance().mainTasks());
    }
    // Waits in either case, also when the board was open already.
    driver.run("until scene board");
}

void printCatalog(Driver&, const Phrase&) {
    DiscoveriesManager::Instance(); // which derives the rarities
    JSONObject catalog;
    for (const MergeItemGroup& group : ItemsList::Instance().itemGroups()) {
        for (const MergeItem* item : group.items) {
            catalog.set(item->serializeId(),
                        JSONObject{{"name", item->displayName},
                                   {"sprite", AllMergeItemsRendering::getSpriteName(*item)},
                                   {"rarity", item->rarity}});
        }
    }
    std::puts(catalog.ToString().c_str());
    // Output to a pipe is buffered, so without the flush a reader could wait for the catalog until
    // the program ends.
    std::fflush(stdout);
}

std::optional<Vec2> locateCell(const Phrase& phrase) {
    const MergeLevelScene* scene = boardScene();
    if (!scene) {
        return std::nullopt;
    }
    const TableRenderingInfo& info = scene->mergeAnimation().tableRenderingInfo();
    // The cell goes from table coordinates to world space, and from there to pixels on the screen.
    return UiRoot::toPixels(info.tablePointToRealWorldSpace(cellAt(phrase, 0).coordinates));
}

/// The first cell of the floor shown that holds the item free to touch, wherever play put it.
std::optional<Vec2> locateItem(const Phrase& phrase) {
    const MergeLevelScene* scene = boardScene();
    if (!scene) {
        return std::nullopt;
    }
    const MergeItem& item = itemNamed(phrase.text(0));
    const int floor = board().currentFloor().value();
    for (const MergeCell& cell : table()) {
        if (cell.coordinates.z == floor && cell.item() == &item &&
            !board().mergeRules().isBlockedContent(cell)) {
            const TableRenderingInfo& info = scene->mergeAnimation().tableRenderingInfo();
            return UiRoot::toPixels(info.tablePointToRealWorldSpace(cell.coordinates));
        }
    }
    return std::nullopt;
}

bool cellWants(const Phrase& phrase) {
    // Before the game is loaded there may be no table to look at, so the answer is no rather than
    // a failure.
    if (!GameState::isLoaded()) {
        return false;
    }
    const MergeCell& cell = cellAt(phrase, 0);
    const std::string& wanted = itemNamed(phrase.text(2)).serializeId();
    return cell.content &&
           std::ranges::any_of(cell.content->requiredItems, [&](const MergeItemRequirement& item) {
               return item.mergeItemSerializationId == wanted;
           });
}

bool cellHolds(const Phrase& phrase) {
    // An empty cell has no item, so "empty" is compared as null. The ID is looked up before the
    // loading is checked, so an unknown one fails at once instead of reading as not yet.
    const MergeItem* expected = phrase.text(2) == "empty" ? nullptr : &itemNamed(phrase.text(2));
    return GameState::isLoaded() && cellAt(phrase, 0).item() == expected;
}

std::vector<std::string> itemIds(const MergeContents& contents) {
    std::vector<std::string> ids;
    for (const Ref<MergeCellContent>& content : contents) {
        ids.push_back(content->item->serializeId());
    }
    return ids;
}

JSONObject boardState() {
    JSONArray cells;
    for (const MergeCell& cell : table()) {
        // Empty cells are left out. Cells of other floors are listed too, each with its own floor,
        // while the "floor" at the end is the one shown.
        if (cell.content) {
            cells.Add(JSONObject{{"x", cell.coordinates.x},
                                 {"y", cell.coordinates.y},
                                 {"floor", cell.coordinates.z},
                                 {"item", cell.item()->serializeId()},
                                 {"blocked", board().mergeRules().isBlockedContent(cell)}});
        }
    }
    return {{"cells", cells},
            {"pending", itemIds(board().pendingContent().value())},
            {"inventory", itemIds(table().inventory)},
            {"slots", table().inventoryCapacity},
            {"floor", board().currentFloor().value()}};
}

// Only the choices and the words in capitals count as arguments, numbered from 0 in the order of
// the phrase; a changed phrase therefore needs the indexes in its function changed as well.
const Command COMMANDS[] = {
    {"given item ID at X Y", givenItem},
    {"given empty generator ID at X Y", givenEmptyGenerator},
    {"given webbed|bubbled item ID at X Y", givenCoveredItem},
    {"given mixer ID at X Y wanting ID and ID", givenMixer},
    {"given empty cells X Y to X Y", givenEmptyCells},
    {"given train items of track N at X Y", givenTrainItems},
    {"given pending item ID", givenPendingItem},
    {"given free item ID", givenFreeItem},
    {"open board", openBoard},
    {"print catalog", printCatalog, Command::Role::Aside},
};

const Target CELL{"cell X Y", locateCell};
const Target ITEM{"item ID", locateItem};
const Condition CELL_HOLDS{"cell X Y is ID", cellHolds};
const Condition CELL_WANTS{"cell X Y wants ID", cellWants};
const StateKey BOARD{"board", boardState};

} // namespace
