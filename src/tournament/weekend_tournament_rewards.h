#pragma once

#include "economy/rewards/transaction_benefit.h"

#include <optional>
#include <string>

/// What each final place of the weekend tournament pays, and the chest that shows it.
namespace WeekendTournamentRewards {

inline constexpr const char* LEVEL_0 = "chest-level-0";
inline constexpr const char* LEVEL_1 = "chest-level-1";
inline constexpr const char* LEVEL_2 = "chest-level-2";
inline constexpr const char* LEVEL_3 = "chest-level-3";
inline constexpr const char* LEVEL_4 = "chest-level-4";
inline constexpr const char* DEFAULT = "default-reward";

/// None below place 1.
std::optional<TransactionBenefit> getGiftByPlace(int place);
std::optional<std::string> getGiftIdByPlace(int place);
/// A picture of `weekendTournamentIcons`.
std::optional<std::string> getChestSpriteByPlace(int place);

} // namespace WeekendTournamentRewards
