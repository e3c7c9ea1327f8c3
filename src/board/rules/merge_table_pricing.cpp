/*
 * Works out the crystal prices that a board asks. Speed-ups, bubbles and item purchases start from
 * a crystal price and are multiplied by a factor from the remote configuration. Webs and inventory
 * slots start from a dollar amount, which CrystalsManager converts at its own rate, so the
 * multipliers do not touch them.
 */
#include "board/rules/merge_table_pricing.h"

#include "board/model/merge_cell_content.h"
#include "catalog/merge_item.h"
#include "economy/wallet/wallet_managers.h"
#include "framework/remote_config/remote_config.h"
#include "platform/base/arithmetic.h"

namespace {

// In dollars.
constexpr float WEB_UNLOCK = 0.9f;
constexpr float INVENTORY_FIRST_SLOT = 0.1f;
constexpr float INVENTORY_NEXT_SLOT_EXTRA = 0.1f;

int scaled(int price, float multiplier) {
    // Rounds once, after multiplying: 25 crystals at 0.75 give 18.75, so 19 are asked.
    return Math::roundToInt(static_cast<float>(price) * multiplier);
}

} // namespace

MergeTablePricing MergeTablePricing::createFromConfig(const std::string& entryId) {
    // A multiplier that the entry lacks falls back to 1, which leaves the base price as it is.
    return {.speedUpPriceMultiplier = RemoteConfig::getFloat(entryId, "speedUpPrice", 1),
            .bubbleUnlockPriceMultiplier = RemoteConfig::getFloat(entryId, "bubbleUnlockPrice", 1),
            .purchasePriceMultiplier = RemoteConfig::getFloat(entryId, "purchasePrice", 1)};
}

int MergeTablePricing::getSpeedUpPrice(int64_t remainingTime) const {
    return scaled(CrystalsManager::getCrystalsPriceForTime(remainingTime), speedUpPriceMultiplier);
}

int MergeTablePricing::getBubbleUnlockPrice(const MergeCellContent& content) const {
    return scaled(content.item->purchasePrice, bubbleUnlockPriceMultiplier);
}

int MergeTablePricing::getUnlockPrice(const MergeCellContent& content) const {
    return content.blockingLayers == BlockingLayerType::BlockedVisible
               ? CrystalsManager::getCrystalsPerDollars(WEB_UNLOCK)
               : 0;
}

int MergeTablePricing::getPurchaseCrystalsPrice(const MergeItem& item) const {
    return scaled(item.purchasePrice, purchasePriceMultiplier);
}

int MergeTablePricing::getInventorySlotPrice(int slotNumber) const {
    // Counts the slots bought beyond the minimum of 3. Slot 4 gives 0 and costs 0.1 dollars; slot
    // 6 gives 2 and costs 0.3.
    const int boughtBefore = slotNumber - (inventoryMinSlots + 1);
    return CrystalsManager::getCrystalsPerDollars(
        INVENTORY_FIRST_SLOT + static_cast<float>(boughtBefore) * INVENTORY_NEXT_SLOT_EXTRA);
}
