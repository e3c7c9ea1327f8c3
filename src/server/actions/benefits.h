#pragma once

#include "server/actions/operations.h"

namespace server {

inline constexpr std::string_view ENERGY_INFO = "mergeData.energyInfo";
inline constexpr std::string_view COINS = "coreData.coins";
inline constexpr std::string_view CRYSTALS = "coreData.crystals";
/// What a grant of energy goes to: the allowance of the next save of the energy, which the game
/// sends whole (energy_bound.h).
inline constexpr std::string_view ENERGY = "energy";
/// The event currency, a named balance.
inline constexpr std::string_view TICKETS = "tickets";

/// Grants a reward on a stored record. Energy goes into the bought fields, for the game to take
/// over; items go to the front of their board's pending content, whose revision becomes `rewardId`
/// so that the game reloads it. Extra maximum energy is left to the two functions below.
void grantBenefit(JSONObject player, const JSONObject& benefit, const std::string& rewardId);

/// Queues it behind the running grants, as the game does for a reward that it applies itself.
void scheduleExtraEnergy(JSONObject player, const JSONObject& benefit, std::int64_t time);
/// Leaves it among the bought fields, for a reward that the game has not seen yet.
void depositExtraEnergy(JSONObject player, const JSONObject& benefit);

/// The game leaves out nulls, zeros and empty texts, lists and records; the server's tables may
/// not. Two rewards are the same when they are the same without them.
JSONType withoutBlanks(const JSONType& value);

std::int64_t balanceOf(const JSONObject& player, const std::string& currency);
/// A negative amount subtracts. The balance stays within 0 and the largest 32-bit number.
void changeBalance(JSONObject player, const std::string& currency, std::int64_t amount);

} // namespace server
