/*
 * Converts between positions, cells, angles and text, and lists the cells of a rectangle.
 */
#include "board/model/point.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

#include "platform/base/arithmetic.h"

namespace {

int snap(int value, int max) {
    // The outer max wins, so an extent of 0 gives 0 and not -1.
    return std::max(0, std::min(value, max - 1));
}

} // namespace

Point Point::floorToInt(Vec2 position, int floor) {
    return {Math::floorToInt(position.x), Math::floorToInt(position.y), floor};
}

float Point::getYAxisAngleToPoint(Vec2 target) const {
    // atan2 counts counter-clockwise from the right; taking it from 90 degrees makes it clockwise
    // from the top. A target straight to the left gives 90 - 180 = -90, which the next line turns
    // into 270.
    const float radians = Math::PI / 2 - std::atan2(target.y - y, target.x - x);
    return std::fmod(Math::toDegrees(radians) + 360, 360.f);
}

std::string Point::toString() const {
    return fmt::format("({0},{1},{2})", x, y, z);
}

Point Size::snapPointToTable(Point point) const {
    return {snap(point.x, width), snap(point.y, height), snap(point.z, floors)};
}

Point TableUICoordinates::toPoint() const {
    return {Math::roundToInt(vector2.x), Math::roundToInt(vector2.y), floor};
}

std::vector<Point> getPointsInArea(Point root, Size size) {
    std::vector<Point> points;
    for (int i = 0; i < size.width; ++i) {
        for (int j = 0; j < size.height; ++j) {
            points.push_back({root.x + i, root.y + j, root.z});
        }
    }
    return points;
}
