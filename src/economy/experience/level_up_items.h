#pragma once

#include <vector>

#include "catalog/merge_item_quantity.h"

/// Where the items that a new level brings go. The economy knows no board, so the board provides
/// it.
class ILevelUpItems {
public:
    virtual ~ILevelUpItems() = default;
    /// Behind what already waits for the main board.
    virtual void giveToMainBoard(const std::vector<MergeItemQuantity>& items) = 0;
};
