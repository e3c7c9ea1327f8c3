#pragma once

#include "platform/base/geometry.h"

#include <vector>

class MergeItem;

/// A cell of the floor shown, where a finger finds it.
struct CellInReach {
    Vec2 position;
    /// Null in an empty cell.
    const MergeItem* item = nullptr;
    bool isBlocked = false;
};

/// None unless the board is the active scene and its game runs.
std::vector<CellInReach> cellsInReach();
