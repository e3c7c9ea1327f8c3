#pragma once

#include "server/actions/operations.h"

namespace server {

/// The game saves its energy whole, so the server bounds the saved balance by what it could have
/// become since the stored one: the refill timer's units on the server's clock, up to the game's
/// maximum (content/events/energy.json, which the game reads too), and the
/// named grants replayed since (`grantEnergy` in grants.h) with what the server granted itself.
/// A save above the bound keeps the rest of what it says and the bound's energy.
///
/// Games before these named no energy grant. The first save of such a game on a record that an
/// older server kept is taken as it stands, as its queue may hold the grants of a long absence;
/// after it, such saves have the timer only. A developer's cheat is taken whole.
enum class EnergySave { NamesGrants, FromAnOlderGame, Cheat };
void boundSavedEnergy(Action& action, JSONObject saved, EnergySave kind);

/// Counts a named grant towards the next save.
void countEnergyGrant(JSONObject player, std::int64_t amount);

/// The most energy that the timer may have refilled to since that time: the game's maximum, the
/// extras of the record that ran since, and those that the game sets itself at each log-in (the
/// VIP's, the Gold pass's), which the server does not keep.
int mostRefilledEnergy(const Action& action, std::int64_t since);

} // namespace server
