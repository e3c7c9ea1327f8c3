/*
 * Fills a board of the main board's size with a fixed set of items and then with random ones
 * around chosen centres. Only the table, clouds, stairs and events differ from the main board; the
 * controller and its rules are inherited, and the inherited code picks up these events through the
 * virtual createTableEvents.
 */
#include "board/tables/debug_table_builder.h"

#include "catalog/merge_item_id.h"
#include "framework/patterns/provided.h"
#include "platform/base/random.h"

namespace {

using enum BlockingLayerType;

struct PlacedItem {
    Point point;
    std::string_view itemId;
    BlockingLayerType cover = None;
};

constexpr PlacedItem FIXED_ITEMS[] = {
    {{1, 1}, "makeupspa-creator:0"},  {{1, 2}, "makeup-item:0", BlockedVisible},
    {{2, 1}, "makeupspa-creator:0"},  {{5, 7}, "makeupspa-creator:4"},
    {{4, 8}, "makeup-item:1"},        {{2, 6}, "hair-tools-creator:0"},
    {{3, 6}, "hair-tools-creator:0"}, {{4, 3}, "makeup-item:1"},
    {{5, 3}, "makeup-item:2"},        {{4, 4}, "hair-tools-creator:0"},
};

constexpr int RANDOM_LEVELS = 5;

} // namespace

Ref<MergeTable> DebugTableBuilder::createTable() const {
    Ref<MergeTable> table = makeRef<MergeTable>(SIZE);
    for (const auto& [point, itemId, cover] : FIXED_ITEMS) {
        addItem(*table, point, itemId, cover);
    }

    // Adds items to the diagonal neighbours of each centre, not to the centre itself. Centres that
    // lie near each other can share a neighbour, and such a cell is handled once for each of them,
    // with a new roll each time.
    const auto surround = [&](Point firstCentre, Size centres, const char* groupId,
                              BlockingLayerType cover) {
        for (const Point centre : getPointsInArea(firstCentre, centres)) {
            for (const MergeCell* neighbour : table->getDiagonalNeighbours(centre)) {
                // Rolled outside the loop over the floors, so a cell gets the same item on both
                // floors.
                const MergeItemId id{groupId, Random::shared().range(0, RANDOM_LEVELS)};
                // Only the neighbour's column and row are used, so the floor of the centre does
                // not matter.
                for (int floor = 0; floor < SIZE.floors; ++floor) {
                    const Point point{neighbour->coordinates.x, neighbour->coordinates.y, floor};
                    addItem(*table, point, id.serializeId(), cover);
                }
            }
        }
    };
    // The first area is a column of five centres from column 1, row 0; the next one is a row of
    // five centres from column 2, row 1.
    surround({1, 0}, {1, 5}, "makeup-item", BlockedVisible);
    surround({2, 1}, {5, 1}, "makeup-item", BlockedVisible);
    surround({1, 0}, {1, 7}, "xp-item", None);
    return table;
}

std::vector<TableCloudInfo> DebugTableBuilder::createClouds() const {
    return {{"cloud1", 5, {2, 3, 0}, {2, 2}}};
}

TableEvents DebugTableBuilder::createTableEvents() const {
    return Provided<ITableEventsSource>::get().developerBoardEvents();
}
