#pragma once

#include "server/call.h"

namespace server {

/// The most friends that a player keeps in the game.
inline constexpr int MAX_GAME_FRIENDS = 15;

// The friends and their requests. The acting player is always the token's, and only the server
// makes friendships and requests.

/// Makes the two friends both ways, unless either has the most friends already.
void befriendIfRoom(Call& call, const std::string& one, const std::string& other);

/// The player's friends, those of the social ids sent, and up to ten other players to visit.
JSONObject getFriends(Call& call);
/// The open requests to the player.
JSONObject getRequests(Call& call);
/// Stores each request from the player to a player or bot that exists.
JSONObject sendRequest(Call& call);
/// Ends a friendship both ways.
JSONObject deleteFriend(Call& call);
/// Closes the listed requests to the player; ids that it does not hold are let be.
JSONObject confirmRequests(Call& call);
/// Closes one request to the player, if it holds one of that id.
void closeRequest(Session& database, const std::string& playerId, const std::string& requestId);
/// Takes an open friend request to the player: both become friends unless either has too many.
JSONObject confirmFriendRequest(Call& call);

} // namespace server
