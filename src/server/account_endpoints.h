#pragma once

#include "server/call.h"

namespace server {

/// Finds or creates the device's player, replays the parcels and hands out an access token.
JSONObject authenticate(Call& call);
/// Replays the parcels and answers with the record.
JSONObject updateMe(Call& call);
/// Makes the player a new one under the same identity.
JSONObject resetProgress(Call& call);

} // namespace server
