#pragma once

#include "core/json/json.h"

#include <span>
#include <string>

namespace server {

/// Players of the server's own, beside the real ones, whom anybody can befriend. A bot takes a
/// friend request at once, and answers a plea for energy with a gift a minute later.
namespace FriendBots {

inline constexpr std::string_view ID_PREFIX = "bot-";
/// How long a bot takes to answer a plea for energy.
inline constexpr std::int64_t ANSWER_DELAY_MS = 60'000;

bool isBot(std::string_view playerId);
std::span<const std::string> ids();
/// As a list of players shows the bot, seen some minutes before `now`.
JSONObject shortRecord(std::string_view botId, std::int64_t now);
/// The avatar's room of a player whom the server makes up, in the decors that any player may
/// wear: each number a look of its own. The bots take theirs by their order.
JSONObject avatarWorld(int look);

} // namespace FriendBots

} // namespace server
