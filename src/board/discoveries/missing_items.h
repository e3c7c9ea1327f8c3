#pragma once

#include <string_view>
#include <vector>

#include "catalog/merge_item.h"

/// The safety nets for a player who lacks a generator that the main board tasks need.
namespace MissingItems {

/// Up to three chests, but only when every active main task is held up by such a lack.
MergeItems findPrize();
/// All levels of the chest for the first such generator; empty when none is lacking.
MergeItems findOfferPrizes();
/// Every chest that `findOfferPrizes` may name, by its group.
std::vector<std::string_view> offerChestGroups();

} // namespace MissingItems
