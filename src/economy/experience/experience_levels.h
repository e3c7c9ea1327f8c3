#pragma once

#include "catalog/merge_item_quantity.h"

/// What it takes to leave a level, and what the player gets for it.
struct ExperienceOneLevel {
    int experience = 0;
    std::vector<MergeItemQuantity> rewards;
};

/// The table of player levels.
namespace ExperienceLevels {

/// Also the top level, which has no row.
inline constexpr int levelsCount = 44;

bool containsLevel(int level);
/// An empty row for a level that the table does not contain.
ExperienceOneLevel getInfoAboutLevel(int level);

} // namespace ExperienceLevels
