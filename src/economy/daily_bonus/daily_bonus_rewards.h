#pragma once

#include "economy/rewards/transaction_benefit.h"
#include "platform/base/named_enum.h"

/// The prizes, in their order around the wheel.
NAMED_ENUM(DailyBonusSector, JackPot, Energy25, SuperchargerBooster, Crystals10, Boosters, Energy35,
           SplitBooster, Energy50);

/// The fixed prize table of the wheel.
namespace DailyBonusRewards {

inline constexpr int WHEEL_SECTIONS = 8;

TransactionBenefit getGift(DailyBonusSector sector, int multiplier);
/// The crystals and the jackpot are rare; the other six are equally likely.
DailyBonusSector getRandomSector();

} // namespace DailyBonusRewards
