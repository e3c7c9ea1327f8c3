#pragma once

#include "economy/rewards/transaction_benefit.h"

/// What a gift is worth against its price, for the "value" stickers of the sale pop-ups. All sums
/// are dollars.
namespace SaleValueCalculator {

/// Shown when the value cannot be worked out.
inline constexpr int DEFAULT_SALE_VALUE = 200;

/// Percent of the price, rounded up to a multiple of 50.
int calculateValue(const TransactionBenefit& gift, float offerDollarPrice);
float fullGiftPrice(const TransactionBenefit& gift);
float crystalsPrice(int amount);
float energyPrice(int amount);
/// The items by their rarity.
float itemsPrice(const std::vector<MergeItemBenefit>& items);
/// Energy worth the same as that many milliseconds of unlimited energy.
int unlimitedToEnergy(int64_t milliseconds);
int roundTo50(double value);

} // namespace SaleValueCalculator
