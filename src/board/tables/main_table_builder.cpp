/*
 * Describes the main board and puts its controller together. The starting items come from a fixed
 * layout that is indexed by cell coordinates, and clouds and stairs are rectangles in the same
 * coordinates, so the three have to be changed together. createTableController joins this builder
 * with freshly made rules, the cloud locks, the screens' parts and the events. A subclass can
 * replace the content and events and keep the rest.
 */
#include "board/tables/main_table_builder.h"

#include "app/scenes/main_line.h"
#include "board/board_screens.h"
#include "board/rules/merge_rules.h"
#include "board/tables/merge_table_controller.h"
#include "catalog/items_list.h"
#include "economy/monetization/monetization_manager.h"
#include "framework/patterns/provided.h"
#include "platform/base/lists.h"

namespace {

// Repeats the class constant at namespace scope, where the layout needs it for its array bounds.
constexpr Size SIZE = MainTableBuilder::SIZE;

/// Each floor's rows from the bottom up, each row from left to right.
// clang-format off
constexpr std::string_view LAYOUT[SIZE.floors][SIZE.height][SIZE.width] = {
    {   // Floor 0
        {"spa-item:0", "makeup-item:3", "furniture-creator:0",
         "boutique-bag-item:0", "clothes-item:1", "clothes-creator:2", "clothes-item:0"},
        {"furniture-item:0", "furniture-item:1", "clothes-item:2",
         "makeup-item:1", "makeup-item:2", "makeupspa-creator:2", "makeupspa-creator:0"},
        {"clothes-creator:0", "makeupspa-creator:2", "makeupspa-creator:1",
         "spa-item:0", "makeup-item:2", "makeupspa-creator:0", "makeup-item:1"},
        {"makeupspa-creator:2", "spa-item:0", "makeupspa-creator:1",
         "makeupspa-creator:0", "makeupspa-creator:0", "makeup-item:1", "makeup-item:2"},
        {"makeup-item:1", "makeupspa-creator:0", "makeup-item:1",
         "makeup-item:1", "makeup-item:1", "makeup-item:1", "clothes-creator:2"},
        {"decor-item:1", "shoes-item:1", "shoes-creator:1",
         "makeup-item:4", "furniture-item:0", "makeup-item:3", ""},
        {"shoe-box-item:0", "makeup-item:3", "homedecor-creator:0",
         "makeup-item:2", "spa-item:0", "furniture-item:3", "furniture-item:2"},
        {"furniture-item:2", "shoes-item:0", "shoes-creator:0",
         "shoes-item:1", "jewelry-creator:0", "hair-styling-equipment-item:2", ""},
        {"hair-tools-creator:0", "hair-styling-equipment-item:1", "hair-styling-equipment-item:0",
         "jewelry-item:0", "jewelry-creator:0", "jewelry-item:1", ""},
    },
    {   // Floor 1
        {"fruit-item:0", "", "houseplants-creator:1",
         "kitchenware-creator:1", "tablesetting-item:0", "hair-styling-equipment-item:1",
         "hats-item:1"},
        {"trees-item:0", "butterflies-item:0", "plants-creator:0",
         "soup-item:1", "kitchenware-creator:0", "decor-item:2", "clothes-item:2"},
        {"houseplants-creator:1", "", "plants-creator:1",
         "tablesetting-item:1", "soup-item:0", "makeup-item:0", "spa-item:1"},
        {"video-item:2", "cameras-creator:1", "directors-gear-item:0",
         "video-item:0", "hair-styling-tools-item:1", "hair-tools-creator:0",
         "boutique-bag-item:0"},
        {"", "carriers-item:1", "carriers-item:0",
         "cameras-creator:0", "furniture-item:2", "hats-item:0", "shoes-item:1"},
        {"hair-styling-equipment-item:1", "hats-creator:1", "hats-item:2",
         "clothes-item:0", "hats-item:2", "makeup-item:3", "hats-item:0"},
        {"hats-creator:3", "hats-creator:0", "furniture-item:3",
         "decor-item:0", "makeup-item:0", "hair-styling-tools-item:1", "makeup-item:1"},
        {"", "", "jewelry-creator:0",
         "hair-tools-creator:1", "boutique-bag-item:2", "sunglasses-creator:0", "makeup-item:3"},
        {"", "", "",
         "makeupspa-creator:0", "shoes-item:0", "furniture-item:1", "makeup-item:2"},
    },
};
// clang-format on

/// All other items start under a web.
constexpr Point FREE_ITEMS[] = {{2, 3, 0}, {3, 3, 0}, {4, 3, 0}};

} // namespace

Ref<MergeTable> MainTableBuilder::createTable() const {
    Ref<MergeTable> table = makeRef<MergeTable>(SIZE);
    for (const MergeCell& cell : *table) {
        const Point point = cell.coordinates;
        // The layout is indexed by floor, row and column, the reverse of a point's own order.
        // Point {2, 3, 0} reads LAYOUT[0][3][2], which is "makeupspa-creator:1".
        const std::string_view itemId = LAYOUT[point.z][point.y][point.x];
        // A cell without an id in the layout gets neither an item nor a web.
        if (!itemId.empty()) {
            // The whole point is compared, floor included, so the cell above a free one still gets
            // its web. The three free cells lie in row 3 of floor 0, which no cloud covers, so the
            // player has something to move from the start.
            const bool isFree = Lists::contains(FREE_ITEMS, point);
            addItem(*table, point, itemId,
                    isFree ? BlockingLayerType::None : BlockingLayerType::BlockedVisible);
        }
    }
    return table;
}

// The ids are saved, so they stay as they are when a cloud's level changes.
std::vector<TableCloudInfo> MainTableBuilder::createClouds() const {
    // Each entry gives an id, a level, the first cell, the size and, for one of them, the ids of
    // child clouds. "cloud2" covers columns 3 to 6 of rows 0 and 1. The rectangles do not overlap:
    // on floor 0 they leave rows 2 to 4 open, and they cover floor 1 completely. Keep that when
    // moving one, or a cell ends up under two clouds or under none. "cloud20" names
    // "cloud20_child" because the two hide the two ends of the stairs, on different floors.
    return {
        {"cloud2", 2, {3, 0, 0}, {4, 2}},
        {"cloud4", 4, {0, 0, 0}, {3, 2}},
        {"cloud6", 6, {3, 5, 0}, {4, 2}},
        {"cloud9", 9, {0, 5, 0}, {3, 2}},
        {"cloud13", 13, {0, 7, 0}, {3, 2}},
        {"cloud17", 17, {3, 7, 0}, {3, 2}},
        {"cloud20", 20, {6, 7, 0}, {1, 2}, {"cloud20_child"}},
        {"cloud20_child", 20, {0, 7, 1}, {4, 2}},
        {"cloud21", 21, {0, 5, 1}, {4, 2}},
        {"cloud24", 25, {0, 3, 1}, {4, 2}},
        {"cloud30", 31, {0, 0, 1}, {3, 3}},
        {"cloud37", 37, {3, 0, 1}, {2, 3}},
        {"cloud45", 45, {5, 0, 1}, {2, 3}},
        {"cloud55", 55, {4, 3, 1}, {3, 3}},
        {"cloud60", 60, {4, 6, 1}, {3, 3}},
    };
}

std::vector<TableStairsInfo> MainTableBuilder::createStairs() const {
    // Both ends take two cells, rows 7 and 8: the way up in the last column of floor 0, the way
    // down in the first column of floor 1. They lie under "cloud20" and its child, so a change
    // here needs the same change in those clouds.
    return {{FloorDirection::Up, {6, 7, 0}, {1, 2}}, {FloorDirection::Down, {0, 7, 1}, {1, 2}}};
}

Ref<MergeRules> MainTableBuilder::createRules() {
    // Made anew for each controller, so the price multipliers are those that the remote
    // configuration holds at that moment.
    return makeRef<MergeRules>(
        MergeTablePricing::createFromConfig("mergePricing"), Provided<IMainLine>::get().accessor(),
        MonetizationManager::Instance().policy(), ItemsList::Instance().getItem("coins-item", 0),
        MergeConsumableType::Coins);
}

Ref<IMergeTableController> MainTableBuilder::createTableController(const std::string& tableId) {
    IBoardScreens& screens = Provided<IBoardScreens>::get();
    // The table id is the caller's but the lock id is fixed, so every board built here or by a
    // subclass that keeps this method uses the same lock id. The events come from a virtual call,
    // which lets a subclass change them without repeating this setup.
    return makeRef<MergeTableController>(MergeTableController::Setup{
        .tableId = tableId,
        .builder = this,
        .rules = createRules(),
        .cloudsLocks = createCloudLocksController(MAIN_TABLE_EXPERIENCE_LOCK_ID),
        .consumablesActionsFactory = screens.consumablesActionsFactory(),
        .sceneTheme = &screens.mainSceneTheme(),
        .features = MergeTableFeatureSets::mainGame,
        .tableEvents = createTableEvents()});
}

TableEvents MainTableBuilder::createTableEvents() const {
    return Provided<ITableEventsSource>::get().mainBoardEvents();
}
