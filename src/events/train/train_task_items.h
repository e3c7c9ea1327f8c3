#pragma once

#include "catalog/merge_item_id.h"
#include "catalog/merge_item_quantity.h"
#include "events/train/player_train_shipments.h"

#include <string_view>
#include <vector>

/// Draws what a delivery asks for and what it pays. The items come from groups that the player's
/// own generators make, at the track's levels, avoiding the groups that the remote configuration
/// restricts and those already in the order.
namespace TrainTaskItems {

inline constexpr std::string_view RC_KEY = "trainFeature";
/// The group asked for when nothing else qualifies.
inline constexpr std::string_view DEFAULT_TASK_ITEM_GROUP = "makeup-item";

/// `requiredItemsCount` new entries of amount 1, sorted by group and level.
std::vector<MergeItemQuantity> getRequiredItems(int requiredItemsCount,
                                                const std::vector<int>& requiredItemLevels,
                                                const std::vector<MergeItemQuantity>& existItems);
/// The coins, the other common prizes, then the premium ones, locked.
std::vector<TrainPrizeItem> getPrizeItems(int commonPrizesCount, int premiumPrizesCount);

/// Read from the remote configuration on the first call of the process.
bool itemIsRestricted(std::string_view group, int level);
/// The ids of "restrictedItems", separated by commas, that name a catalog item.
std::vector<MergeItemId> getRestrictedItems();

} // namespace TrainTaskItems
