#pragma once

#include <cstdint>
#include <string>

#include "economy/referer.h"

class MergeCellContent;
struct MergeItem;

/// The crystal prices of one board, and the categories under which that spending is booked.
struct MergeTablePricing {
    static constexpr int inventoryMinSlots = 3;
    static constexpr int inventoryMaxSlots = 100;

    float speedUpPriceMultiplier = 1;
    float bubbleUnlockPriceMultiplier = 1;
    float purchasePriceMultiplier = 1;
    RefererCategory paymentCategorySpeedUp = RefererCategory::MergeSpeedUp;
    RefererCategory paymentCategoryUnblockCell = RefererCategory::MergeUnblockCell;
    RefererCategory paymentCategoryUnlockBubble = RefererCategory::MergeUnlockBubble;
    RefererCategory paymentCategoryUnlockChest = RefererCategory::MergeUnlockChest;
    RefererCategory paymentCategoryRerollItem = RefererCategory::MixerReroll;

    /// Reads the three multipliers from that entry of the remote configuration.
    static MergeTablePricing createFromConfig(const std::string& entryId);

    int getSpeedUpPrice(int64_t remainingTime) const;
    int getBubbleUnlockPrice(const MergeCellContent& content) const;
    /// The price of removing a web; 0 under any other cover.
    int getUnlockPrice(const MergeCellContent& content) const;
    int getPurchaseCrystalsPrice(const MergeItem& item) const;
    int getInventorySlotPrice(int slotNumber) const;
};
