#pragma once

#include "server/call.h"

namespace server {

/// Finds or creates the device's player, replays the parcels and hands out an access token.
JSONObject authenticate(Call& call);
/// Links a social or Apple log-in to the device's player, or, with a "preferedId", has both log-ins
/// keep that one of the two players. Needs no access token, as it may come before the log-in.
JSONObject mergeProfile(Call& call);
/// Trades Apple's short-lived identity token for log-in data that lasts.
JSONObject exchangeAppleToken(Call& call);
/// Counts this player as invited by the one whose display id is the code, once.
JSONObject applyInvite(Call& call);
/// Replays the parcels and answers with the record.
JSONObject updateMe(Call& call);
/// How many of the players that it invited the record counts: what `updateMe` compares with the
/// invitations.
std::int64_t countedInvitations(const JSONObject& player);
/// Makes the player a new one under the same identity.
JSONObject resetProgress(Call& call);

/// For a server of one installation alone: lets a new device id log in to its one player, whose
/// old id was lost with the installation's files. False, and nothing changed, when the server
/// holds no player or several, or already knows the id.
bool giveOnlyPlayerTo(PlayerStore& players, Session& database, const std::string& deviceId);
/// Whether a player logs in with that device id.
bool knowsDevice(PlayerStore& players, const std::string& deviceId);

} // namespace server
