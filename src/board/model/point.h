#pragma once

#include <cstddef>
#include <string> // which declares std::hash
#include <vector>

#include "platform/base/geometry.h"

/// A cell of a board: column, row (0 at the bottom) and floor.
struct Point {
    int x = 0;
    int y = 0;
    int z = 0;

    /// The cell that holds a position given in cells from the board's lower-left corner.
    static Point floorToInt(Vec2 position, int floor);
    /// The bearing of the target in degrees, clockwise from straight up.
    float getYAxisAngleToPoint(Vec2 target) const;

    Vec2 vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    /// "(2,3,1)"
    std::string toString() const;
    bool operator==(const Point&) const = default;
};

template <>
struct std::hash<Point> {
    size_t operator()(const Point& point) const noexcept {
        return static_cast<unsigned>(point.x * 1'000'000 + point.y + point.z * 100'000);
    }
};

/// The extent of a board or of an area on it, in cells.
struct Size {
    int width = 0;
    int height = 0;
    int floors = 1;

    /// The nearest point that lies inside.
    Point snapPointToTable(Point point) const;
    bool operator==(const Size&) const = default;
};

/// A place on a floor in cells, where whole numbers are the centres of the cells.
struct TableUICoordinates {
    TableUICoordinates(Vec2 vector2, int floor) : vector2(vector2), floor(floor) {}
    TableUICoordinates(Point point) : vector2(point.vector2()), floor(point.z) {}

    /// The nearest cell.
    Point toPoint() const;

    Vec2 vector2;
    int floor;
};

/// The cells of a rectangle on the root's floor, column by column.
std::vector<Point> getPointsInArea(Point root, Size size);
