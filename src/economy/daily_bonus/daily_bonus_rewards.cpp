/*
 * Holds the wheel's prizes with their chances, and turns a sector into a gift. `getRandomSector`
 * draws by chance, and `getGift` looks the drawn sector up in the same table, so a prize and its
 * chance are changed in one place.
 */
#include "economy/daily_bonus/daily_bonus_rewards.h"

#include "core/util/u_random.h"

#include <algorithm>
#include <array>

namespace {

using enum DailyBonusSector;

// Of each group the prize is level 0: for the boosters, a shard.
constexpr const char* SPLIT = "booster-split-item";
constexpr const char* SUPERCHARGER = "booster-supercharger-item";
constexpr const char* ENERGY_CHEST = "chest-gift-energy";

constexpr float CRYSTALS_CHANCE = 0.092f;
constexpr float JACKPOT_CHANCE = 0.0415f;
// The six ordinary sectors share what the two rare ones leave: (1 - 0.1335) / 6, about 0.144 each.
// Changing a rare chance thus keeps the sum at 1.
constexpr float COMMON_CHANCE = (1 - (CRYSTALS_CHANCE + JACKPOT_CHANCE)) / 6;

struct Prize {
    DailyBonusSector sector;
    float chance = COMMON_CHANCE;
    int crystals = 0;
    int energy = 0;
    // Slots that a prize does not fill are null, and `getGift` skips them.
    std::array<const char*, 3> itemGroups = {};
};

// The rows do not follow the enum's order, so a sector's number must not be used as an index here.
constexpr Prize PRIZES[DailyBonusRewards::WHEEL_SECTIONS] = {
    {.sector = Crystals10, .chance = CRYSTALS_CHANCE, .crystals = 10},
    {.sector = JackPot,
     .chance = JACKPOT_CHANCE,
     .crystals = 10,
     .itemGroups = {SPLIT, SUPERCHARGER, ENERGY_CHEST}},
    {.sector = Energy25, .energy = 25},
    {.sector = SuperchargerBooster, .itemGroups = {SUPERCHARGER}},
    {.sector = Boosters, .itemGroups = {SPLIT, SUPERCHARGER}},
    {.sector = Energy35, .energy = 35},
    {.sector = SplitBooster, .itemGroups = {SPLIT}},
    {.sector = Energy50, .energy = 50},
};

} // namespace

TransactionBenefit DailyBonusRewards::getGift(DailyBonusSector sector, int multiplier) {
    const Prize* prize = std::ranges::find(PRIZES, sector, &Prize::sector);
    // A sector without a row gives an empty gift.
    if (prize == std::end(PRIZES)) {
        return {};
    }
    // The multiplier covers every part of a prize: a doubled jackpot has 20 crystals, and the 2 is
    // passed on with each of its three items.
    TransactionBenefit gift{.crystals = prize->crystals * multiplier,
                            .energy = prize->energy * multiplier};
    for (const char* group : prize->itemGroups) {
        if (group) {
            BonusGiftExtensions::addMergeItem(gift, {group, 0}, multiplier,
                                              BonusGiftExtensions::MAIN_TABLE_ID);
        }
    }
    return gift;
}

DailyBonusSector DailyBonusRewards::getRandomSector() {
    std::vector<std::pair<DailyBonusSector, float>> chances;
    for (const Prize& prize : PRIZES) {
        chances.emplace_back(prize.sector, prize.chance);
    }
    return URandom::getProbabilityItem(chances);
}
