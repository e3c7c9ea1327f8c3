/*
 * Turns a final place into its gift, reward name and chest picture. All three lookups go through
 * one search of a constant table, so they agree on the row, and a place below 1 gives none of
 * them.
 */
#include "tournament/weekend_tournament_rewards.h"

#include <array>

namespace {

struct PlaceReward {
    // The last place the row pays, inclusive. Rows must ascend, since the first that fits wins:
    // place 4 passes the rows for 1, 2 and 3 and takes the one up to 10.
    int lastPlace;
    const char* name;
    const char* chest;
    int crystals;
    int energy;
    /// Of each of the two boosters; none without a level.
    int boosters;
    int boosterLevel;
};

// The last row holds for every place after the one above it.
constexpr std::array<PlaceReward, 6> REWARDS{{
    {1, "rewardSet1", WeekendTournamentRewards::LEVEL_4, 70, 300, 5, 2},
    {2, "rewardSet2", WeekendTournamentRewards::LEVEL_3, 30, 200, 3, 2},
    {3, "rewardSet3", WeekendTournamentRewards::LEVEL_2, 10, 100, 2, 2},
    {10, "rewardSet4", WeekendTournamentRewards::LEVEL_1, 0, 75, 1, 2},
    {15, "rewardSet5", WeekendTournamentRewards::LEVEL_0, 0, 50, 1, 1},
    {0, "rewardSet6", WeekendTournamentRewards::DEFAULT, 0, 30, 0, 0},
}};

const PlaceReward* rewardOf(int place) {
    if (place < 1) {
        return nullptr;
    }
    for (const PlaceReward& reward : REWARDS) {
        if (place <= reward.lastPlace) {
            return &reward;
        }
    }
    // Reached from place 16 on. The last row's own 0 never matches, as places start at 1.
    return &REWARDS.back();
}

} // namespace

namespace WeekendTournamentRewards {

std::optional<TransactionBenefit> getGiftByPlace(int place) {
    const PlaceReward* reward = rewardOf(place);
    if (!reward) {
        return std::nullopt;
    }
    TransactionBenefit gift{.crystals = reward->crystals, .energy = reward->energy};
    // Place 2 gets three of each booster at level 2; the last row has none, so it pays energy
    // only.
    if (reward->boosters > 0) {
        for (const char* booster : {"booster-split-item", "booster-supercharger-item"}) {
            BonusGiftExtensions::addMergeItem(gift, {booster, reward->boosterLevel},
                                              reward->boosters, BonusGiftExtensions::MAIN_TABLE_ID);
        }
    }
    return gift;
}

std::optional<std::string> getGiftIdByPlace(int place) {
    const PlaceReward* reward = rewardOf(place);
    return reward ? std::optional<std::string>(reward->name) : std::nullopt;
}

std::optional<std::string> getChestSpriteByPlace(int place) {
    const PlaceReward* reward = rewardOf(place);
    return reward ? std::optional<std::string>(reward->chest) : std::nullopt;
}

} // namespace WeekendTournamentRewards
