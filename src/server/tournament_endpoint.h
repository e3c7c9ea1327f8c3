#pragma once

#include "server/call.h"

namespace server {

/// "/api/tournament/get-players/": new opponents for a weekend tournament, or the current records
/// of the players of a known match.
JSONObject getTournamentPlayers(Call& call);

} // namespace server
