#pragma once

struct MergeItem;

/// The web chests that a flash sale may end with.
namespace FlashSaleChests {

const MergeItem& getRandomItem();

} // namespace FlashSaleChests
