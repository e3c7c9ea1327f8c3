#pragma once

#include <string>
#include <vector>

#include "board/model/point.h"

enum class FloorDirection { Up, Down };

/// Stairs that lead to the next floor up or down. Their cells are out of play.
struct TableStairsInfo {
    FloorDirection floorDirection = FloorDirection::Up;
    Point position;
    Size size;

    /// "floor-0-stairs-Up"
    std::string stairsId() const;
    /// The id of the stairs at the other end.
    std::string linkedStairsId() const;
    std::vector<Point> allPoints() const { return getPointsInArea(position, size); }
    bool contains(Point point) const;
};

/// A cloud that hides an area of the board until the player reaches its level and unlocks it.
struct TableCloudInfo {
    std::string cloudId;
    int level = 0;
    Point position;
    Size size;
    /// Clouds that are unlocked together with this one.
    std::vector<std::string> relatedClouds = {};
};
