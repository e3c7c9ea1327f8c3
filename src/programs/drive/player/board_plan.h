#pragma once

#include "board/model/point.h"
#include "catalog/merge_item.h"

#include <optional>
#include <vector>

class MergeGameRunner;

/// One thing to do on the board.
struct BoardMove {
    enum class Kind { Merge, Use, OpenChest, Sell, PlacePending };

    Kind kind;
    Point cell;
    /// Where a merge drops it.
    Point target;
};

/// What a plain but sensible player would do next on the floor shown, given the items that each
/// task asks for; nothing when all that is left is to wait. It only looks.
std::optional<BoardMove> planBoardMove(const MergeGameRunner& game,
                                       const std::vector<MergeItems>& tasks, int energy);
