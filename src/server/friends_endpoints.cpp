/*
 * Answers the game's calls about friends and the requests between players, out of the tables
 * friendships, social_requests and player_presence. A friendship is two rows, one each way, which
 * are written and deleted together. A request to a real player becomes an open row that
 * getRequests lists to its recipient, until confirmRequests or confirmFriendRequest closes it. A
 * request to a bot is not stored: answerAsBot acts on it within the same call. getFriends also
 * marks its caller as seen, which puts that player into the random choice of others.
 */
#include "server/friends_endpoints.h"

#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "server/actions/operations.h"
#include "server/friend_bots.h"
#include "server/player_store.h"
#include "server/storage/storage.h"

#include <algorithm>
#include <array>
#include <random>

namespace server {
namespace {

constexpr int RANDOM_FRIENDS = 10;
/// How many real players the random choice draws from.
constexpr int RANDOM_PLAYERS_DRAWN = 40;
// These texts are both what the game sends and what the type column holds, so changing one would
// leave stored rows that no longer match.
constexpr std::string_view FRIEND_REQUEST = "friend-request";
constexpr std::string_view ASK_ENERGY = "ask-energy";
constexpr std::string_view SEND_ENERGY = "send-energy";
constexpr std::array REQUEST_TYPES = {FRIEND_REQUEST, ASK_ENERGY, SEND_ENERGY};
// Nine random bytes make an id of 18 hex digits.
constexpr std::size_t REQUEST_ID_BYTES = 9;

// Empty when the value is of another type, so that callers choose whether to skip it or to refuse
// the call.
std::optional<JSONObject> objectOf(const JSONType& value) {
    const auto* object = std::get_if<JSONObject>(&value.value());
    return object ? std::optional(*object) : std::nullopt;
}

std::optional<std::string> textOf(const JSONType& value) {
    const auto* text = std::get_if<std::string>(&value.value());
    return text ? std::optional(*text) : std::nullopt;
}

std::string playerIdOf(const Call& call) {
    return call.player.get<std::string>("id");
}

// The database gives its columns as text; what does not parse counts as 0.
std::int64_t toNumber(const std::string& text) {
    return Strings::parseLong(text).value_or(0);
}

// Only the presence of a row matters, not its value. Bots are known by their ids alone, before any
// query.
bool exists(Call& call, std::string_view playerId) {
    return FriendBots::isBot(playerId) ||
           call.database.queryOne("SELECT 1 FROM players WHERE id = ?", {playerId});
}

/// What another player shows of themselves: their look, level and avatar's world.
std::optional<JSONObject> shortRecordOf(Call& call, const std::string& playerId) {
    if (FriendBots::isBot(playerId)) {
        return FriendBots::shortRecord(playerId, call.now);
    }
    const std::optional<JSONObject> record = call.players.peek(playerId);
    if (!record) {
        return std::nullopt;
    }
    // Only the avatar's world is copied, so the player's other worlds stay out of what others
    // receive.
    JSONArray avatarWorlds;
    for (const JSONType& world : record->get<JSONObject>("worlds").get<JSONArray>("worldsList")) {
        const std::optional<JSONObject> object = objectOf(world);
        if (object && object->get<std::string>("worldId") == "episode-avatar") {
            avatarWorlds.Add(*object);
        }
    }
    const std::optional<std::string> seen =
        call.database.queryOne("SELECT seen FROM player_presence WHERE player = ?", {playerId});
    // The keys are those of FriendBots::shortRecord, since one list may hold both bots and
    // players: a key added here belongs there too. A player without a presence row gets 0 as
    // "updated".
    return JSONObject{
        {"fullId", playerId},
        {"profile", record->get<JSONObject>("profile")},
        {"socialId", ""},
        {"worlds", JSONObject{{"worldsList", avatarWorlds}}},
        {"experienceInfo", record->get<JSONObject>("mergeData").get<JSONObject>("experienceInfo")},
        {"updated", seen ? toNumber(*seen) : 0},
        {"score", 0}};
}

// Ids without a record are left out, so the list may be shorter than the ids given.
JSONArray shortRecords(Call& call, const std::vector<std::string>& playerIds) {
    JSONArray records;
    for (const std::string& playerId : playerIds) {
        if (const auto record = shortRecordOf(call, playerId)) {
            records.Add(*record);
        }
    }
    return records;
}

std::vector<std::string> friendIdsOf(Call& call, std::string_view playerId) {
    std::vector<std::string> ids;
    for (const auto& row :
         call.database.query("SELECT friend FROM friendships WHERE player = ?", {playerId})) {
        ids.push_back(row[0]);
    }
    return ids;
}

int friendsCountOf(Call& call, std::string_view playerId) {
    const auto count =
        call.database.queryOne("SELECT COUNT(*) FROM friendships WHERE player = ?", {playerId});
    return count ? static_cast<int>(toNumber(*count)) : 0;
}

bool areFriends(Call& call, std::string_view one, std::string_view other) {
    return call.database
        .queryOne("SELECT 1 FROM friendships WHERE player = ? AND friend = ?", {one, other})
        .has_value();
}

// Both rows are needed, because friendIdsOf and friendsCountOf look only at the player column. A
// pair that exists already is left as it is, so befriending twice does no harm. The limit on
// friends is not checked here: callers count first.
void befriend(Call& call, std::string_view one, std::string_view other) {
    for (const auto& [from, to] : {std::pair{one, other}, std::pair{other, one}}) {
        call.database.change("INSERT INTO friendships (player, friend) VALUES (?, ?) ON CONFLICT "
                             "DO NOTHING",
                             {from, to});
    }
}

// The time of sending may lie ahead of now, which keeps the request out of getRequests until then.
void storeRequest(Call& call, std::string_view sender, std::string_view recipient,
                  std::string_view type, std::int64_t sent) {
    const std::string id = Strings::toHex(SecureRandom::bytes(REQUEST_ID_BYTES));
    call.database.change(
        "INSERT INTO social_requests (id, sender, recipient, type, sent, open) VALUES "
        "(?, ?, ?, ?, ?, 1)",
        {id, sender, recipient, type, sent});
}

/// Those whom the player may visit: players and bots who are neither friends nor the player.
std::vector<std::string> randomPlayersFor(Call& call, const std::string& playerId,
                                          const std::vector<std::string>& friends) {
    std::vector<std::string> candidates;
    const auto isTaken = [&](const std::string& id) {
        return id == playerId || std::ranges::find(friends, id) != friends.end();
    };
    // The limit applies before friends are taken out: if 5 of the 40 drawn are friends, 35 remain,
    // and the bots who are not friends join them.
    for (const auto& row :
         call.database.query("SELECT player FROM player_presence WHERE player <> ? ORDER BY seen "
                             "DESC LIMIT ?",
                             {playerId, RANDOM_PLAYERS_DRAWN})) {
        if (!isTaken(row[0])) {
            candidates.push_back(row[0]);
        }
    }
    for (const std::string& bot : FriendBots::ids()) {
        if (!isTaken(bot)) {
            candidates.push_back(bot);
        }
    }
    // The seed is the call's time, so the same candidates at the same millisecond come out in the
    // same order.
    std::mt19937 random(static_cast<std::mt19937::result_type>(call.now));
    std::ranges::shuffle(candidates, random);
    // The smaller of the two sizes is taken because resize would otherwise fill a short list up to
    // ten with empty ids.
    candidates.resize(std::min<std::size_t>(candidates.size(), RANDOM_FRIENDS));
    return candidates;
}

std::vector<std::string> socialFriendsOf(Call& call, const JSONArray& socialIds,
                                         const std::string& playerId) {
    std::vector<std::string> found;
    for (const JSONType& each : socialIds) {
        const std::optional<JSONObject> socialId = objectOf(each);
        if (!socialId) {
            continue;
        }
        const auto friendId = call.players.findByLogIn(socialId->get<std::string>("providerId"),
                                                       socialId->get<std::string>("userId"));
        // Two social ids may lead to one player, and one may be the caller's own; each friend is
        // listed once and the caller never.
        if (friendId && *friendId != playerId &&
            std::ranges::find(found, *friendId) == found.end()) {
            found.push_back(*friendId);
        }
    }
    return found;
}

/// A bot takes a friend request at once, and answers a plea for energy a minute later.
void answerAsBot(Call& call, const std::string& playerId, const std::string& bot,
                 std::string_view type) {
    if (type == FRIEND_REQUEST) {
        // Only the player's side is counted, so a bot can be the friend of any number of players.
        // With a full list, the request passes without effect.
        if (friendsCountOf(call, playerId) < MAX_GAME_FRIENDS) {
            befriend(call, playerId, bot);
        }
    } else if (type == ASK_ENERGY) {
        // Asked at 1,000,000, the gift is dated 1,060,000 and shows up in the first getRequests
        // from then on. No timer is needed.
        storeRequest(call, bot, playerId, SEND_ENERGY, call.now + FriendBots::ANSWER_DELAY_MS);
    }
}

} // namespace

void befriendIfRoom(Call& call, const std::string& one, const std::string& other) {
    // Both counts come before the insert: 14 friends may become 15, while 15 on either side leaves
    // things unchanged, without telling the caller.
    if (friendsCountOf(call, one) < MAX_GAME_FRIENDS &&
        friendsCountOf(call, other) < MAX_GAME_FRIENDS) {
        befriend(call, one, other);
    }
}

JSONObject getFriends(Call& call) {
    const std::string playerId = playerIdOf(call);
    // One row per player, its time moved forward on each call; randomPlayersFor takes the latest
    // of these rows.
    call.database.change("INSERT INTO player_presence (player, seen) VALUES (?, ?) ON CONFLICT "
                         "(player) DO UPDATE SET seen = excluded.seen",
                         {playerId, call.now});
    const std::vector<std::string> friends = friendIdsOf(call, playerId);
    const JSONArray socialIds = call.data.get<JSONArray>("socialFriends");
    return {{"friendsList",
             JSONObject{
                 {"socialFriends", shortRecords(call, socialFriendsOf(call, socialIds, playerId))},
                 {"gameFriends", shortRecords(call, friends)},
                 {"randomFriends", shortRecords(call, randomPlayersFor(call, playerId, friends))},
             }}};
}

JSONObject getRequests(Call& call) {
    JSONArray requests;
    for (const auto& row : call.database.query(
             "SELECT id, sender, type, sent FROM social_requests WHERE recipient = ? AND open = 1 "
             "AND sent <= ? ORDER BY sent, id",
             {playerIdOf(call), call.now})) {
        // A sender without a record still has the request listed, with an empty profile, so that
        // it can be closed.
        const std::optional<JSONObject> sender = shortRecordOf(call, row[1]);
        requests.Add(
            JSONObject{{"requestId", row[0]},
                       {"fromId", row[1]},
                       {"requestType", row[2]},
                       {"requestDate", toNumber(row[3])},
                       {"profile", sender ? sender->get<JSONObject>("profile") : JSONObject()}});
    }
    return {{"requests", requests}};
}

JSONObject sendRequest(Call& call) {
    const std::string playerId = playerIdOf(call);
    for (const JSONType& each : requireArray(call.data, "requests")) {
        const std::optional<JSONObject> request = objectOf(each);
        if (!request) {
            throw Refusal("A request is not an object");
        }
        const std::string recipient = requireText(*request, "recipientId");
        const std::string type = requireText(*request, "requestType");
        if (std::ranges::find(REQUEST_TYPES, type) == REQUEST_TYPES.end()) {
            throw Refusal("No such request type");
        }
        if (recipient == playerId || !exists(call, recipient)) {
            throw Refusal("No such recipient");
        }
        // Bots never get a stored request. Between real players, a friend request to someone who
        // is a friend already is dropped without a refusal, while the energy types are stored
        // either way.
        if (FriendBots::isBot(recipient)) {
            answerAsBot(call, playerId, recipient, type);
        } else if (type != FRIEND_REQUEST || !areFriends(call, playerId, recipient)) {
            storeRequest(call, playerId, recipient, type, call.now);
        }
    }
    return {};
}

JSONObject deleteFriend(Call& call) {
    const std::string playerId = playerIdOf(call);
    const std::string friendId = requireText(call.data, "friendId");
    // One statement removes both directions, so neither player is left with half a friendship. If
    // the two are not friends, nothing changes.
    call.database.change(
        "DELETE FROM friendships WHERE (player = ? AND friend = ?) OR (player = ? AND friend = ?)",
        {playerId, friendId, friendId, playerId});
    return {};
}

void closeRequest(Session& database, const std::string& playerId, const std::string& requestId) {
    // The recipient is part of the condition, so a player closes only requests addressed to them.
    // The row stays, with open at 0.
    database.change("UPDATE social_requests SET open = 0 WHERE id = ? AND recipient = ?",
                    {requestId, playerId});
}

JSONObject confirmRequests(Call& call) {
    const std::string playerId = playerIdOf(call);
    for (const JSONType& each : requireArray(call.data, "requestIds")) {
        // Entries that are not text are skipped, and the rest are still closed.
        if (const std::optional<std::string> id = textOf(each)) {
            closeRequest(call.database, playerId, *id);
        }
    }
    return {};
}

JSONObject confirmFriendRequest(Call& call) {
    const std::string playerId = playerIdOf(call);
    const std::string requestId = requireText(call.data, "requestId");
    // An id of another type, of another recipient or already closed finds nothing here and is
    // refused.
    const std::optional<std::string> sender = call.database.queryOne(
        "SELECT sender FROM social_requests WHERE id = ? AND recipient = ? AND open = 1 AND type "
        "= ?",
        {requestId, playerId, FRIEND_REQUEST});
    if (!sender) {
        throw Refusal("No such friend request");
    }
    // Closed before the room is counted: the request is used up even when a list is full, and
    // confirming it again is refused.
    call.database.change("UPDATE social_requests SET open = 0 WHERE id = ?", {requestId});
    const bool hasRoom = friendsCountOf(call, playerId) < MAX_GAME_FRIENDS &&
                         friendsCountOf(call, *sender) < MAX_GAME_FRIENDS;
    if (hasRoom) {
        befriend(call, playerId, *sender);
    }
    // Exactly one of the two flags is true.
    return {{"friendAdded", hasRoom}, {"tooManyFriends", !hasRoom}};
}

} // namespace server
