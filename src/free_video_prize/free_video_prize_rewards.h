#pragma once

#include "economy/rewards/transaction_benefit.h"

#include <memory>
#include <vector>

/// One kind of free video prize: an amount between two bounds, rounded down to a step.
class FreeVideoPrizeRewardBase {
public:
    FreeVideoPrizeRewardBase(int minAmount, int maxAmount, int roundStep)
        : minAmount_(minAmount), maxAmount_(maxAmount), roundStep_(roundStep) {}
    virtual ~FreeVideoPrizeRewardBase() = default;

    int minAmount() const { return minAmount_; }
    int maxAmount() const { return maxAmount_; }
    /// Both bounds included.
    int getRandomAmount() const;
    int getRandomRoundedAmount() const;
    /// Every amount that `getRandomRoundedAmount` may give, smallest first.
    std::vector<int> possibleAmounts() const;
    TransactionBenefit getReward() const { return rewardOf(getRandomRoundedAmount()); }
    virtual TransactionBenefit rewardOf(int amount) const = 0;

private:
    int minAmount_;
    int maxAmount_;
    int roundStep_;
};

class FreeVideoPrizeCrystalsReward final : public FreeVideoPrizeRewardBase {
public:
    using FreeVideoPrizeRewardBase::FreeVideoPrizeRewardBase;
    TransactionBenefit rewardOf(int amount) const override;
};

class FreeVideoPrizeCoinsReward final : public FreeVideoPrizeRewardBase {
public:
    using FreeVideoPrizeRewardBase::FreeVideoPrizeRewardBase;
    TransactionBenefit rewardOf(int amount) const override;
};

class FreeVideoPrizeEnergyReward final : public FreeVideoPrizeRewardBase {
public:
    using FreeVideoPrizeRewardBase::FreeVideoPrizeRewardBase;
    TransactionBenefit rewardOf(int amount) const override;
};

/// The three kinds, each as likely: 5 to 10 crystals, 50 to 250 coins and 5 to 50 energy, as
/// content/events/free_video_prize.json bounds them.
namespace FreeVideoPrizeRewards {

const std::vector<std::unique_ptr<FreeVideoPrizeRewardBase>>& rewards();
TransactionBenefit getRandomReward();

} // namespace FreeVideoPrizeRewards
