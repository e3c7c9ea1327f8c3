/*
 * Holds the table of levels, with the experience figure and the reward items of each, and answers
 * lookups by level number. The reward sets are named once and shared by several rows.
 * getInfoAboutLevel checks the number with containsLevel, finds the row and copies it into a
 * result of its own.
 */
#include "economy/experience/experience_levels.h"

#include <array>

namespace {

/// The ids of up to two items.
using RewardSet = std::array<std::string_view, 2>;

constexpr RewardSet pastryCreatorChestSet{"chest-gift-makeupspa-creator:0",
                                          "chest-gift-clothes-creator:0"};
// With one id given, the second place is an empty view, which getInfoAboutLevel leaves out.
constexpr RewardSet makeupGiftChest{"chest-gift-makeupspa-creator:0"};
constexpr RewardSet smallGiftChestSet{"chest-gift-energy:0", "chest-gift-crystals:0"};
constexpr RewardSet mediumGiftChestSet{"chest-gift-energy:1", "chest-gift-crystals:0"};
constexpr RewardSet energyChestSet{"chest-gift-energy:0"};
constexpr RewardSet shoesGiftChest{"chest-gift-shoes-creator:0"};
constexpr RewardSet camerasGiftChest{"chest-gift-cameras-creator:0"};
constexpr RewardSet furnitureGiftChest{"chest-gift-furniture:0"};
constexpr RewardSet furnitureGiftChestmedium{"chest-gift-furniture:1"};
constexpr RewardSet hairtoolsGiftChestMedium{"chest-gift-hair-tools-creator:1"};
constexpr RewardSet hatsGiftChest{"chest-gift-hats-creator:0"};
constexpr RewardSet decorGiftChestSmall{"chest-gift-homedecor-creator:0"};
constexpr RewardSet decorGiftChestMedium{"chest-gift-homedecor-creator:1"};
constexpr RewardSet jewelryGiftChest{"chest-gift-jewelry-creator:0"};
constexpr RewardSet plantsGiftChestMedium{"chest-gift-plants-creator:1"};
constexpr RewardSet plantsGiftChestBig{"chest-gift-plants-creator:2"};
constexpr RewardSet kitchenGiftChestSmall{"chest-gift-kitchenware-creator:0"};

struct Row {
    int experience;
    RewardSet rewards;
};

// Level n is at index n - 1, so the order of the rows is the numbering. A row put in the middle
// shifts every level after it.
constexpr Row LEVELS[] = {
    {10, pastryCreatorChestSet},     // 1
    {17, smallGiftChestSet},         // 2
    {40, furnitureGiftChestmedium},  // 3
    {70, energyChestSet},            // 4
    {120, decorGiftChestMedium},     // 5
    {160, smallGiftChestSet},        // 6
    {225, furnitureGiftChest},       // 7
    {270, shoesGiftChest},           // 8
    {320, shoesGiftChest},           // 9
    {380, mediumGiftChestSet},       // 10
    {410, shoesGiftChest},           // 11
    {450, hairtoolsGiftChestMedium}, // 12
    {490, makeupGiftChest},          // 13
    {530, hairtoolsGiftChestMedium}, // 14
    {580, mediumGiftChestSet},       // 15
    {630, jewelryGiftChest},         // 16
    {700, furnitureGiftChest},       // 17
    {780, pastryCreatorChestSet},    // 18
    {840, mediumGiftChestSet},       // 19
    {950, hatsGiftChest},            // 20
    {1060, jewelryGiftChest},        // 21
    {1170, hatsGiftChest},           // 22
    {1290, decorGiftChestSmall},     // 23
    {1400, camerasGiftChest},        // 24
    {1550, makeupGiftChest},         // 25
    {1700, camerasGiftChest},        // 26
    {1825, decorGiftChestSmall},     // 27
    {2025, pastryCreatorChestSet},   // 28
    {2300, jewelryGiftChest},        // 29
    {2600, plantsGiftChestBig},      // 30
    {2800, mediumGiftChestSet},      // 31
    {3000, plantsGiftChestMedium},   // 32
    {3200, smallGiftChestSet},       // 33
    {3400, pastryCreatorChestSet},   // 34
    {3600, mediumGiftChestSet},      // 35
    {3800, kitchenGiftChestSmall},   // 36
    {4000, kitchenGiftChestSmall},   // 37
    {4200, smallGiftChestSet},       // 38
    {4400, mediumGiftChestSet},      // 39
    {4600, mediumGiftChestSet},      // 40
    {4800, smallGiftChestSet},       // 41
    {5000, mediumGiftChestSet},      // 42
    {5200, smallGiftChestSet},       // 43
};
// There are 43 rows, so levelsCount is 44, one above the highest level. A new row does not compile
// until that constant is raised with it.
static_assert(std::size(LEVELS) == ExperienceLevels::levelsCount - 1);

} // namespace

// Levels 1 to 43 pass; 0 and 44 do not.
bool ExperienceLevels::containsLevel(int level) {
    return level > 0 && level < levelsCount;
}

// Level 2 reads LEVELS[1]: a figure of 17 and two chests. Level 4 reads LEVELS[3]: 70 and one
// chest. A number outside the table gives a default-made result instead of reading past the array.
ExperienceOneLevel ExperienceLevels::getInfoAboutLevel(int level) {
    if (!containsLevel(level)) {
        return {};
    }
    const Row& row = LEVELS[level - 1];
    ExperienceOneLevel info{row.experience, {}};
    for (const std::string_view itemId : row.rewards) {
        // Skips the unused place of a one-item set, which would otherwise become a reward without
        // an id.
        if (!itemId.empty()) {
            info.rewards.push_back({std::string(itemId), 1});
        }
    }
    return info;
}
