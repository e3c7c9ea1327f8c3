/*
 * Exercises the server's social rules end to end: invitations, friendships, profile changes, bot
 * looks and tournament opponents. The parameterised tests log in the fixture's client and, where a
 * second player is needed, further clients on the same backend URL, so what one player does can be
 * read back through another. State changes travel either as posts to an endpoint or as parcels
 * handed to update, and the checks read the JSON that comes back. Steps within a test build on
 * each other, so their order matters; errors the server raises are collected with takeErrors. The
 * two bot tests need no backend and read the records directly.
 */
#include "server/actions/benefits.h"
#include "server/friend_bots.h"
#include "support/server_test.h"

#include <fmt/core.h>

#include <set>

namespace {

// Follows one invitation from the code to the rewards. The refused attempts come first, so the
// single successful one is known to be the source of every count checked later.
TEST_P(ServerTest, AnInvitationIsCountedOnceOnBothPlayersAndOnlyByTheServer) {
    using server::balanceOf;
    // A refusal still comes back as a reply with data; the processed flag alone tells an applied
    // code from a rejected one.
    const auto apply = [](const Client& who, const std::string& code) {
        const auto reply = who.post("/api/apply-invite/", {{"inviteCode", code}});
        return reply.get<JSONObject>("data").getBool("processed");
    };
    // The inviter's displayId doubles as the invitation code.
    const std::string code = playerOf(client.logIn("inviter")).get<std::string>("displayId");
    Client newcomer{backend->url()};
    const std::string own = playerOf(newcomer.logIn("newcomer")).get<std::string>("displayId");

    // The player's own code is refused, and so is one that belongs to nobody here. Neither attempt
    // uses up the newcomer's chance, since the real code is still accepted below.
    EXPECT_FALSE(apply(newcomer, own));
    EXPECT_FALSE(apply(newcomer, "100000000"));
    // The inviter's count is read before the invitation, and must not stay as it was read.
    client.update();
    EXPECT_TRUE(apply(newcomer, code));
    // The second try with the same code must change nothing: the inviter's count is expected to be
    // 1 further down, not 2.
    EXPECT_FALSE(apply(newcomer, code));

    const JSONObject invited = playerOf(newcomer.update());
    EXPECT_EQ(invited.get<JSONObject>("coreData").get<std::string>("invitedBy"), code);
    const JSONArray friends = newcomer.post("/api/friends/get-friends/", {})
                                  .get<JSONObject>("data")
                                  .get<JSONObject>("friendsList")
                                  .get<JSONArray>("gameFriends");
    ASSERT_EQ(friends.Count(), 1) << "the two are friends from the invitation on";
    EXPECT_EQ(balanceOf(invited, "referred.bonus"), 1);
    // The amount is 3 so that an accepted parcel would show: invited.count would read 4 instead of
    // 1, and referred.bonus 3 instead of 0.
    const auto addBalance = [](const char* id) {
        return parcel("economics.balances.add", {{"currency", id}, {"amount", 3}});
    };
    const JSONObject inviter =
        playerOf(client.update({addBalance("invited.count"), addBalance("referred.bonus")}));
    EXPECT_EQ(balanceOf(inviter, "invited.count"), 1);
    EXPECT_EQ(balanceOf(inviter, "referred.bonus"), 0);
    EXPECT_EQ(takeErrors().size(), 2u) << "both of the game's own counts were skipped";

    // Each reward as the game grants it: the newcomer's once, the inviter's once a friend.
    const auto reward = [](std::string_view source, int crystals) {
        return parcel("economics.crystals.add-crystals",
                      {{"crystals", crystals}, {"source", source}});
    };
    // Reads the total held after the whole batch of parcels, so the expected sums below include
    // the 25 crystals a player starts with.
    const auto crystalsOf = [&](const JSONObject& reply) {
        return playerOf(reply).get<JSONObject>("coreData").getInt("crystals");
    };
    const JSONObject spendBonus =
        parcel("economics.balances.subtract", {{"currency", "referred.bonus"}, {"amount", 1}});
    // The 26 is refused as a wrong amount and only one of the two 25s is paid, giving 25 + 25 =
    // 50. Spending the bonus between them does not open the way for a second payment.
    EXPECT_EQ(crystalsOf(newcomer.update({reward("AcceptInvite", 26), reward("AcceptInvite", 25),
                                          spendBonus, reward("AcceptInvite", 25)})),
              25 + 25);
    const JSONObject counted =
        parcel("economics.balances.add", {{"currency", "invite.rewards"}, {"amount", 1}});
    // Same pattern for the inviter: 80 is refused, one 40 is paid, and the repeat after the
    // counter is raised adds nothing, because only one friend was invited. The total is 25 + 40 =
    // 65.
    EXPECT_EQ(crystalsOf(client.update({reward("FriendInvite", 80), reward("FriendInvite", 40),
                                        counted, reward("FriendInvite", 40)})),
              25 + 40);
    Client stranger{backend->url()};
    stranger.logIn("stranger");
    // Without an invitation even the right amount pays nothing, so the starting 25 remains.
    EXPECT_EQ(crystalsOf(stranger.update({reward("AcceptInvite", 25)})), 25);
    // Two refusals from the newcomer, two from the inviter and one from the stranger. The two
    // errors taken earlier are not counted again.
    EXPECT_EQ(takeErrors().size(), 5u);
}

// Walks a friendship through request, confirmation and deletion between two real players, then
// fills the list with bots. The deletion has to come before the bots, so that the limit is
// measured from an empty list.
TEST_P(ServerTest, FriendsAreMadeOnlyByTheServerBothWaysAndUpToTheLimit) {
    const auto dataOf = [](const JSONObject& reply) { return reply.get<JSONObject>("data"); };
    // Returns the fullId of each entry in the named list, in the order the server sent them. One
    // reply carries several lists; the tests use gameFriends for actual friends and randomFriends
    // for suggestions.
    const auto friendsOf = [&](const Client& who, const char* list) {
        std::vector<std::string> ids;
        const auto lists =
            dataOf(who.post("/api/friends/get-friends/", {{"socialFriends", JSONArray()}}))
                .get<JSONObject>("friendsList");
        for (const JSONType& each : lists.get<JSONArray>(list)) {
            ids.push_back(each.as<JSONObject>().get<std::string>("fullId"));
        }
        return ids;
    };
    const auto send = [](const Client& who, const std::string& to, const char* type) {
        const JSONObject request{{"recipientId", to}, {"requestType", type}};
        return who.post("/api/friends/send-request/", {{"requests", JSONArray().Add(request)}})
            .getBool("success");
    };
    const std::string me = client.logIn("friendly")
                               .get<JSONObject>("data")
                               .get<JSONObject>("player")
                               .get<std::string>("id");
    Client other{backend->url()};
    const std::string them =
        other.logIn("other").get<JSONObject>("data").get<JSONObject>("player").get<std::string>(
            "id");
    friendsOf(other, "gameFriends");

    // Bots and the players seen lately are offered, never the player.
    const std::vector<std::string> offered = friendsOf(client, "randomFriends");
    EXPECT_EQ(offered.size(), 10u);
    EXPECT_EQ(std::ranges::count(offered, me), 0);

    // Nobody and nothing unknown can be asked; a request needs a recipient who exists.
    EXPECT_FALSE(send(client, "nobody", "friend-request"));
    // The recipient is valid here, so the unknown type alone causes the refusal; the next line
    // does the reverse, with a known type sent to oneself.
    EXPECT_FALSE(send(client, them, "give-me-crystals"));
    EXPECT_FALSE(send(client, me, "ask-energy"));

    // A real player's request waits for the answer, which makes both friends.
    EXPECT_TRUE(send(client, them, "friend-request"));
    const JSONArray requests =
        dataOf(other.post("/api/friends/get-requests/", {})).get<JSONArray>("requests");
    ASSERT_EQ(requests.Count(), 1);
    const JSONObject request = requests[0].as<JSONObject>();
    EXPECT_EQ(request.get<std::string>("fromId"), me);
    // The sender's failed attempt must also leave the request in place, because the recipient
    // confirms the same requestId right after.
    EXPECT_FALSE(client
                     .post("/api/friends/confirm-friend-request/",
                           {{"requestId", request.get<std::string>("requestId")}})
                     .getBool("success"))
        << "only the recipient can take it";
    const JSONObject added =
        dataOf(other.post("/api/friends/confirm-friend-request/",
                          {{"requestId", request.get<std::string>("requestId")}}));
    EXPECT_TRUE(added.getBool("friendAdded"));
    EXPECT_EQ(friendsOf(client, "gameFriends"), std::vector{them});
    EXPECT_EQ(friendsOf(other, "gameFriends"), std::vector{me});
    EXPECT_TRUE(
        dataOf(other.post("/api/friends/get-requests/", {})).get<JSONArray>("requests").empty());

    // Ending it ends it for both.
    EXPECT_TRUE(
        client.post("/api/friends/delete-friend/", {{"friendId", them}}).getBool("success"));
    EXPECT_TRUE(friendsOf(other, "gameFriends").empty());

    // Bots take a friend request at once, up to the limit.
    for (int number = 1; number <= 30; ++number) {
        EXPECT_TRUE(send(client, fmt::format("bot-{:02}", number), "friend-request"));
    }
    EXPECT_EQ(friendsOf(client, "gameFriends").size(), 15u);

    // Closing requests that the server does not hold still succeeds.
    EXPECT_TRUE(
        client.post("/api/friends/confirm-requests/", {{"requestIds", JSONArray().Add("gift")}})
            .getBool("success"));

    // A delivered close shuts a request to the player who sends it, and to nobody else.
    const auto requestsTo = [&dataOf](const Client& who) {
        return dataOf(who.post("/api/friends/get-requests/", {})).get<JSONArray>("requests");
    };
    EXPECT_TRUE(send(other, me, "ask-energy"));
    ASSERT_EQ(requestsTo(client).Count(), 1);
    const std::string plea = requestsTo(client)[0].as<JSONObject>().get<std::string>("requestId");
    // The sender of the plea tries to close it first, and it must still be waiting for the
    // recipient afterwards. Swapping the two closes would make this check meaningless.
    other.update({parcel("social.requests.close-request", {{"requestId", plea}})});
    EXPECT_EQ(requestsTo(client).Count(), 1);
    client.update({parcel("social.requests.close-request", {{"requestId", plea}})});
    EXPECT_EQ(requestsTo(client).Count(), 0);
    // Takes whatever errors the steps above left, without holding them to a number.
    std::ignore = takeErrors();
}

TEST_P(ServerTest, TheProfileActionsChangeWhatOthersSee) {
    client.logIn("mb-1");
    // Sends one action and returns the profile from the same reply, so each check sees the state
    // right after its own parcel.
    const auto profileAfter = [this](JSONObject action) {
        const auto reply = client.update({action});
        return reply.get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>("profile");
    };
    auto profile = profileAfter(parcel("social.change-avatar", {{"avatar", 7}}));
    EXPECT_EQ(profile.getInt("avatar"), 7);
    profile =
        profileAfter(parcel("social.change-avatar", {{"avatar", 7}, {"customAvatar", "zoriv"}}));
    EXPECT_EQ(profile.get<std::string>("customAvatar"), "zoriv");
    // An avatar below the range is stored as 1 rather than kept or rejected.
    profile = profileAfter(parcel("social.change-avatar", {{"avatar", -3}}));
    EXPECT_EQ(profile.getInt("avatar"), 1);
    EXPECT_EQ(profile.get<std::string>("customAvatar"), "");
    profile =
        profileAfter(parcel("social.change-nickname", {{"nick", "Rada"}, {"petName", "Puff"}}));
    EXPECT_EQ(profile.get<std::string>("nickname"), "Rada");
    EXPECT_EQ(profile.get<std::string>("petName"), "Puff");
    // A negative stroke becomes 0, while the 1 on the next line passes through unchanged.
    EXPECT_EQ(profileAfter(parcel("social.change-stroke", {{"stroke", -1}})).getInt("stroke"), 0);
    EXPECT_EQ(profileAfter(parcel("social.change-stroke", {{"stroke", 1}})).getInt("stroke"), 1);
}

// The set drops duplicates, so its size equals the number of ids only if no two bots share the
// same serialised worlds.
TEST(ServerBots, EveryBotWearsALookOfItsOwn) {
    std::set<std::string> looks;
    for (const std::string& bot : server::FriendBots::ids()) {
        looks.insert(server::FriendBots::shortRecord(bot, 0).get<JSONObject>("worlds").ToString());
    }
    EXPECT_EQ(looks.size(), server::FriendBots::ids().size());
}

// None wears a portrait that a player may choose, nor one that the game does not have.
TEST(ServerBots, EveryBotWearsAPortraitOfItsOwn) {
    std::set<int> portraits;
    for (const std::string& bot : server::FriendBots::ids()) {
        const int portrait =
            server::FriendBots::shortRecord(bot, 0).get<JSONObject>("profile").getInt("avatar");
        // The range 16 to 55 holds 40 portraits, so with one each, at most 40 bots can satisfy
        // this test.
        EXPECT_GE(portrait, 16) << bot;
        EXPECT_LE(portrait, 55) << bot;
        portraits.insert(portrait);
    }
    EXPECT_EQ(portraits.size(), server::FriendBots::ids().size());
}

// Asks the same endpoint in two ways: for new opponents by number, and for records by known ids.
// The second request reuses an id from the first.
TEST_P(ServerTest, ANewTournamentMatchHasExactlyTheOpponentsAskedForAndEveryKnownIdARecord) {
    const auto opponents = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<std::vector<JSONObject>>("opponentsList");
    };
    const std::string self =
        client.logIn("mb-1").get<JSONObject>("data").get<JSONObject>("player").get<std::string>(
            "id");
    Client friendly{backend->url()};
    const std::string friendId =
        friendly.logIn("mb-2").get<JSONObject>("data").get<JSONObject>("player").get<std::string>(
            "id");

    const auto match =
        opponents(client.post("/api/tournament/get-players/", {{"playerIds", JSONArray()},
                                                               {"ignoreIds", std::vector{friendId}},
                                                               {"neededPlayers", 24},
                                                               {"matchWithNew", true}}));
    // Stops the test on a wrong count, which also protects the later reads of ids[3] and match[0].
    ASSERT_EQ(match.size(), 24U);
    std::vector<std::string> ids;
    for (const JSONObject& opponent : match) {
        ids.push_back(opponent.get<std::string>("fullId"));
        EXPECT_FALSE(opponent.get<JSONObject>("profile").get<std::string>("nickname").empty());
    }
    EXPECT_EQ(std::ranges::count(ids, self), 0);
    EXPECT_EQ(std::ranges::count(ids, friendId), 0);
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 24U);

    // Known ids come back in their order, a real player's and one that is gone among them.
    const std::vector<std::string> known{ids[3], friendId, "gone-player"};
    // With neededPlayers at 0 nothing is added to the known ids, so three ids give exactly three
    // records. Even the id that no one logged in with gets one, which keeps the positions aligned.
    const auto records =
        opponents(client.post("/api/tournament/get-players/", {{"playerIds", known},
                                                               {"ignoreIds", JSONArray()},
                                                               {"neededPlayers", 0},
                                                               {"matchWithNew", false}}));
    ASSERT_EQ(records.size(), 3U);
    for (std::size_t index = 0; index < known.size(); ++index) {
        EXPECT_EQ(records[index].get<std::string>("fullId"), known[index]);
    }
    EXPECT_TRUE(records[0].getBool("simulated")) << "the server's own, whom nobody can befriend";
    EXPECT_FALSE(records[1].getBool("simulated"));
    EXPECT_TRUE(match[0].getBool("simulated"));

    // A visit shows each opponent's room, each in a look of its own.
    std::set<std::string> looks;
    for (const JSONObject& opponent : match) {
        const JSONObject& worlds = opponent.get<JSONObject>("worlds");
        EXPECT_EQ(worlds.get<JSONArray>("worldsList").Count(), 1);
        looks.insert(worlds.ToString());
    }
    EXPECT_EQ(looks.size(), match.size());

    // More than the server holds: none at all, which the game does not take as a match.
    EXPECT_TRUE(opponents(client.post("/api/tournament/get-players/", {{"playerIds", JSONArray()},
                                                                       {"ignoreIds", JSONArray()},
                                                                       {"neededPlayers", 90},
                                                                       {"matchWithNew", true}}))
                    .empty());
}

} // namespace
