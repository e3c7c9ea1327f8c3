#pragma once

#include <vector>

#include "app/prizes/transaction_item.h"
#include "catalog/merge_item_quantity.h"

/// Where the items that a new level brings go, and how its pop-ups show what it brings. The economy
/// knows neither the board nor the avatar, so the roof provides it.
class ILevelUpItems {
public:
    virtual ~ILevelUpItems() = default;
    /// Behind what already waits for the main board.
    virtual void giveToMainBoard(const std::vector<MergeItemQuantity>& items) = 0;
    /// The level's items, then the avatar's decors that reaching `level` unlocks.
    virtual TransactionItems shownPrizes(const std::vector<MergeItemQuantity>& items,
                                         int level) const = 0;
};
