/*
 * Converts between cells, board space and world space from a single cell size, which fitting
 * chooses, and gives things on the board their drawing depth.
 */
#include "board_scene/rendering/table_rendering_info.h"

#include <algorithm>

#include "platform/base/arithmetic.h"
#include "platform/scene/scene_object.h"

namespace {

constexpr int DEPTH_PER_ROW = 10;
/// By `ZDepth`, all but the last.
constexpr int LAYER_DEPTHS[] = {300, 500, 700, 1200, 10, 100};

} // namespace

TableRenderingInfo TableRenderingInfo::fitting(Size tableSize, Vec2 zoneSize) {
    // Both divisions are between whole numbers, so the cell is rounded down and the board never
    // overflows the rounded zone. A 7 by 9 board in a 715 by 880 zone gets min(102, 97) = 97.
    const int cellSize = std::min(Math::roundToInt(zoneSize.x) / tableSize.width,
                                  Math::roundToInt(zoneSize.y) / tableSize.height);
    // In single precision, where 95 gives exactly 104.5, and so 104.
    const float itemWidth = static_cast<float>(cellSize) * ITEM_SIZE_MULTIPLIER;
    return {tableSize,
            static_cast<float>(cellSize),
            static_cast<float>(Math::roundToInt(itemWidth)),
            {}};
}

Vec2 TableRenderingInfo::sizeOf(Size cells) const {
    return Point{cells.width, cells.height}.vector2() * cellSize;
}

Vec2 TableRenderingInfo::pointToPoint(TableUICoordinates point) const {
    return (point.vector2 + Vec2{0.5f, 0.5f}) * cellSize;
}

Vec2 TableRenderingInfo::centerOf(Point corner, Size cells) const {
    return corner.vector2() * cellSize + sizeOf(cells) / 2;
}

Vec2 TableRenderingInfo::tablePointToRealWorldSpace(TableUICoordinates point) const {
    return inputZone->toWorld(pointToPoint(point));
}

int TableRenderingInfo::getBaseDepth(ZDepth layer, Point point) const {
    // This layer has no entry in LAYER_DEPTHS, so it must return before the lookup.
    if (layer == ZDepth::TableWidgetsDepth) {
        return 0;
    }
    // With nine rows, a resting item in row 2 gets 70 + 300 = 370, and one in row 3 gets 360.
    return (tableSize.height - point.y) * DEPTH_PER_ROW + LAYER_DEPTHS[static_cast<int>(layer)];
}
