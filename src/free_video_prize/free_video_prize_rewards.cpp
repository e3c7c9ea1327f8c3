/*
 * Draws a random prize from a table of kinds, each with bounds and a rounding step. The table is
 * built from the content file on first use; a draw then picks a kind, and the kind picks an
 * amount, rounds it down and wraps it through its own rewardOf. The list of possible amounts goes
 * through the same rounding function as the draw, which keeps the two in agreement.
 */
#include "free_video_prize/free_video_prize_rewards.h"

#include "app/content/content_file.h"
#include "economy/rewards/event_tables.h"
#include "platform/base/random.h"

int FreeVideoPrizeRewardBase::getRandomAmount() const {
    // The upper end of range is excluded, so bounds of 5 and 10 ask for range(5, 11).
    return Random::shared().range(minAmount_, maxAmount_ + 1);
}

namespace {

int roundedDown(int amount, int step) {
    // Integer division drops the remainder: 57 with a step of 10 gives 50. A step of 1 or less
    // leaves the amount alone, which also avoids dividing by zero.
    return step > 1 ? step * (amount / step) : amount;
}

} // namespace

int FreeVideoPrizeRewardBase::getRandomRoundedAmount() const {
    return roundedDown(getRandomAmount(), roundStep_);
}

std::vector<int> FreeVideoPrizeRewardBase::possibleAmounts() const {
    std::vector<int> amounts;
    for (int amount = minAmount_; amount <= maxAmount_; ++amount) {
        // Rounded amounts never fall as the amount grows, so equal ones are neighbours and a look
        // at the last is enough: 5 to 25 with a step of 10 gives 0, 10, 20.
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
    // Built once and kept until the program ends. If the lambda throws, the static stays unset and
    // the next call tries again.
    static const auto freeVideoPrizeRewards = [] {
        // The bounds are content/events/free_video_prize.json's, which the server checks.
        std::vector<std::unique_ptr<FreeVideoPrizeRewardBase>> kinds;
        // The rows' order is kept, and the info pop-up lists the kinds in it.
        for (const JSONObject& row :
             EventTables::file("free_video_prize").get<std::vector<JSONObject>>("rewards")) {
            const std::string kind = row.get<std::string>("kind");
            const int least = row.getInt("least");
            const int most = row.getInt("most");
            const int step = row.getInt("step");
            if (kind == "crystals") {
                kinds.push_back(std::make_unique<FreeVideoPrizeCrystalsReward>(least, most, step));
            } else if (kind == "coins") {
                kinds.push_back(std::make_unique<FreeVideoPrizeCoinsReward>(least, most, step));
            } else if (kind == "energy") {
                kinds.push_back(std::make_unique<FreeVideoPrizeEnergyReward>(least, most, step));
            } else {
                throw ContentError("free_video_prize: no such reward \"" + kind + "\"");
            }
        }
        return kinds;
    }();
    return freeVideoPrizeRewards;
}

TransactionBenefit FreeVideoPrizeRewards::getRandomReward() {
    const auto& kinds = rewards();
    // Each row is equally likely, and the table needs at least one.
    return kinds[static_cast<size_t>(Random::shared().range(0, static_cast<int>(kinds.size())))]
        ->getReward();
}
