#include "free_video_prize/free_video_prize_rewards.h"

#include "platform/base/random.h"

int FreeVideoPrizeRewardBase::getRandomAmount() const {
    return Random::shared().range(minAmount_, maxAmount_ + 1);
}

int FreeVideoPrizeRewardBase::getRandomRoundedAmount() const {
    const int amount = getRandomAmount();
    return roundStep_ > 1 ? roundStep_ * (amount / roundStep_) : amount;
}

TransactionBenefit FreeVideoPrizeCrystalsReward::getReward() const {
    return TransactionBenefit::crystalsBenefit(getRandomRoundedAmount());
}

TransactionBenefit FreeVideoPrizeCoinsReward::getReward() const {
    return TransactionBenefit::coinsBenefit(getRandomRoundedAmount());
}

TransactionBenefit FreeVideoPrizeEnergyReward::getReward() const {
    return TransactionBenefit::energyBenefit(getRandomRoundedAmount());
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
