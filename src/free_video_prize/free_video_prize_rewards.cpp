#include "free_video_prize/free_video_prize_rewards.h"

#include "platform/base/random.h"

int FreeVideoPrizeRewardBase::getRandomAmount() const {
    return Random::shared().range(minAmount_, maxAmount_ + 1);
}

namespace {

int roundedDown(int amount, int step) {
    return step > 1 ? step * (amount / step) : amount;
}

} // namespace

int FreeVideoPrizeRewardBase::getRandomRoundedAmount() const {
    return roundedDown(getRandomAmount(), roundStep_);
}

std::vector<int> FreeVideoPrizeRewardBase::possibleAmounts() const {
    std::vector<int> amounts;
    for (int amount = minAmount_; amount <= maxAmount_; ++amount) {
        if (const int rounded = roundedDown(amount, roundStep_);
            amounts.empty() || amounts.back() != rounded) {
            amounts.push_back(rounded);
        }
    }
    return amounts;
}

TransactionBenefit FreeVideoPrizeCrystalsReward::rewardOf(int amount) const {
    return TransactionBenefit::crystalsBenefit(amount);
}

TransactionBenefit FreeVideoPrizeCoinsReward::rewardOf(int amount) const {
    return TransactionBenefit::coinsBenefit(amount);
}

TransactionBenefit FreeVideoPrizeEnergyReward::rewardOf(int amount) const {
    return TransactionBenefit::energyBenefit(amount);
}

const std::vector<std::unique_ptr<FreeVideoPrizeRewardBase>>& FreeVideoPrizeRewards::rewards() {
    static const auto freeVideoPrizeRewards = [] {
        std::vector<std::unique_ptr<FreeVideoPrizeRewardBase>> kinds;
        kinds.push_back(std::make_unique<FreeVideoPrizeCrystalsReward>(5, 10, 1));
        kinds.push_back(std::make_unique<FreeVideoPrizeCoinsReward>(50, 250, 25));
        kinds.push_back(std::make_unique<FreeVideoPrizeEnergyReward>(5, 50, 5));
        return kinds;
    }();
    return freeVideoPrizeRewards;
}

TransactionBenefit FreeVideoPrizeRewards::getRandomReward() {
    const auto& kinds = rewards();
    return kinds[static_cast<size_t>(Random::shared().range(0, static_cast<int>(kinds.size())))]
        ->getReward();
}
