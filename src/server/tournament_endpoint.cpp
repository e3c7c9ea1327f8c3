#include "server/tournament_endpoint.h"

#include "server/actions/operations.h"
#include "server/friend_bots.h"
#include "server/player_store.h"
#include "server/settings.h"

#include <algorithm>
#include <random>
#include <set>

namespace server {
namespace {

/// No tournament asks for more; a longer request is refused rather than served.
constexpr int MOST_PLAYERS = 100;

/// What a leaderboard shows of a player who has a record here.
JSONObject shortRecordOf(const std::string& id, const JSONObject& player) {
    const JSONObject tournament =
        player.get<JSONObject>("ongoingEvents").get<JSONObject>("weekendTournament");
    return {{"fullId", id},
            {"profile", player["profile"]},
            {"worlds", player["worlds"]},
            {"experienceInfo", player.get<JSONObject>("mergeData")["experienceInfo"]},
            {"score", tournament.getInt("completedTasks")}};
}

/// The server's own opponents, whose points the game simulates; none of them takes a request.
/// One without a room of its own is dressed in a look of its own, after the bots' looks.
std::vector<JSONObject> serverPlayers(const Call& call) {
    std::vector<JSONObject> players =
        call.settings.weekendTournament.get<std::vector<JSONObject>>("players");
    const auto firstLook = static_cast<int>(FriendBots::ids().size());
    for (std::size_t index = 0; index < players.size(); ++index) {
        JSONObject player = players[index].clone().set("simulated", true);
        if (!player.get<JSONObject>("worlds").hasKey("worldsList")) {
            const JSONObject room = FriendBots::avatarWorld(firstLook + static_cast<int>(index));
            player.set("worlds", JSONObject{{"worldsList", JSONArray().Add(room)}});
        }
        players[index] = std::move(player);
    }
    return players;
}

/// Each known id gets a record, also one whose player has since gone: without a record for every
/// opponent no leaderboard can be built.
JSONArray knownPlayers(Call& call, const std::vector<std::string>& ids) {
    const std::vector<JSONObject> bots = serverPlayers(call);
    JSONArray list;
    for (const std::string& id : ids) {
        const auto bot = std::ranges::find_if(bots, [&](const JSONObject& record) {
            return record.get<std::string>("fullId") == id;
        });
        if (bot != bots.end()) {
            list.Add(*bot);
        } else if (const std::optional<JSONObject> player = call.players.peek(id)) {
            list.Add(shortRecordOf(id, *player));
        } else {
            list.Add(JSONObject{{"fullId", id}, {"profile", JSONObject{}}});
        }
    }
    return list;
}

/// Exactly as many as asked for, or none when there are not enough; never the player nor an id
/// to be left out.
JSONArray newPlayers(const Call& call, int needed, const std::vector<std::string>& ignored) {
    const std::set<std::string> left(ignored.begin(), ignored.end());
    const std::string self = call.player.get<std::string>("id");
    std::vector<JSONObject> candidates;
    for (const JSONObject& bot : serverPlayers(call)) {
        const std::string id = bot.get<std::string>("fullId");
        if (id != self && !left.contains(id)) {
            candidates.push_back(bot);
        }
    }
    JSONArray list;
    if (static_cast<int>(candidates.size()) < needed) {
        return list;
    }
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>()(self) ^
                                                   static_cast<std::size_t>(call.now)));
    std::ranges::shuffle(candidates, random);
    for (int index = 0; index < needed; ++index) {
        list.Add(candidates[index]);
    }
    return list;
}

} // namespace

JSONObject getTournamentPlayers(Call& call) {
    const std::vector<std::string> playerIds = call.data.readArrayString("playerIds");
    const std::vector<std::string> ignoreIds = call.data.readArrayString("ignoreIds");
    const int needed = call.data.getInt("neededPlayers");
    if (needed < 0 || needed > MOST_PLAYERS || static_cast<int>(playerIds.size()) > MOST_PLAYERS) {
        throw Refusal("too many players asked for");
    }
    const bool matchWithNew = call.data.getBool("matchWithNew");
    return {{"opponentsList",
             matchWithNew ? newPlayers(call, needed, ignoreIds) : knownPlayers(call, playerIds)}};
}

} // namespace server
