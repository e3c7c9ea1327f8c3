/*
 * Works out how much a gift is worth as a percentage of its price, by turning its parts into
 * dollars and adding them up.
 */
#include "sales/sale_value_calculator.h"

#include "catalog/merge_item.h"
#include "economy/payments/payments_manager.h"

#include <cmath>

namespace SaleValueCalculator {

int calculateValue(const TransactionBenefit& gift, float offerDollarPrice) {
    // A gift worth 15 dollars at a price of 4.99 gives about 300.6, which is shown as 350.
    return roundTo50(fullGiftPrice(gift) / offerDollarPrice * 100);
}

float fullGiftPrice(const TransactionBenefit& gift) {
    // Only these four parts count; the gift's balances, such as inventory slots, add nothing.
    return itemsPrice(gift.mergeItems) + crystalsPrice(gift.crystals) + energyPrice(gift.energy) +
           energyPrice(unlimitedToEnergy(gift.unlimitedEnergy));
}

float crystalsPrice(int amount) {
    // Amounts below one count as zero, so a negative one cannot lower the sum.
    return amount < 1 ? 0 : static_cast<float>(amount) * PaymentsManager::DOLLARS_PER_CRYSTAL;
}

float energyPrice(int amount) {
    return amount < 1 ? 0 : static_cast<float>(amount) * PaymentsManager::DOLLARS_PER_ONE_ENERGY;
}

float itemsPrice(const std::vector<MergeItemBenefit>& items) {
    float sum = 0;
    for (const MergeItemBenefit& benefit : items) {
        if (const MergeItem* item = benefit.item()) {
            sum += MergeItem::rarityToDollars(item->rarity) * static_cast<float>(benefit.amount);
        }
    }
    return sum;
}

int unlimitedToEnergy(int64_t milliseconds) {
    // Whole minutes only: 90,000 milliseconds count as one minute.
    return static_cast<int>(milliseconds / 60000) * PaymentsManager::ENERGY_PER_MINUTE_UNLIMITED;
}

int roundTo50(double value) {
    // Exact multiples stay as they are: 300 gives 300, while 301 gives 350.
    return static_cast<int>(50 * std::ceil(value / 50));
}

} // namespace SaleValueCalculator
