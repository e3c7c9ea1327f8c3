/*
 * Builds the ids that join the two ends of a staircase, and tests whether a cell belongs to it.
 */
#include "board/model/table_areas.h"

#include <fmt/core.h>

namespace {

std::string stairsIdOf(int floor, FloorDirection direction) {
    return fmt::format("floor-{}-stairs-{}", floor,
                       direction == FloorDirection::Up ? "Up" : "Down");
}

} // namespace

std::string TableStairsInfo::stairsId() const {
    return stairsIdOf(position.z, floorDirection);
}

std::string TableStairsInfo::linkedStairsId() const {
    // Up stairs on floor 0 link to "floor-1-stairs-Down", whose own link leads back. An id holds
    // only floor and direction, so two stairs that share both would share the id.
    return floorDirection == FloorDirection::Up ? stairsIdOf(position.z + 1, FloorDirection::Down)
                                                : stairsIdOf(position.z - 1, FloorDirection::Up);
}

bool TableStairsInfo::contains(Point point) const {
    return point.z == position.z && point.x >= position.x && point.x < position.x + size.width &&
           point.y >= position.y && point.y < position.y + size.height;
}
