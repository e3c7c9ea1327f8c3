/*
 * Runs account tests over HTTP against a real server and reads its database directly where an
 * answer cannot show what was stored. A Client carries the token of its last log-in, so copying
 * one freezes that token while the original goes on to newer ones; several tests use such copies
 * as a second sender. Coins serve as the trace of what the server applied: each test adds distinct
 * amounts, so that the total tells which deliveries counted.
 */
#include "core/codec/crypto.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "server/game_versions.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/secrets.h"
#include "support/server_test.h"

#include <httplib.h>

namespace {

TEST_P(ServerTest, ResetKeepsTheIdentityThatOnlyTheServerSets) {
    JSONObject first = playerOf(client.logIn("mb-1"));
    EXPECT_EQ(first.getLong("created"), START_TIME);
    EXPECT_EQ(first.get<JSONObject>("coreData").getInt("crystals"), 25);

    client.update({addCoins(5)});
    client.post("/api/reset-progress/", {});
    // The whole record is compared: the 5 coins must be gone, everything else must be as at the
    // first log-in, and only the launch count moves on, since the reset does not start it again.
    EXPECT_EQ(playerOf(client.logIn("mb-1")), first.set("launch", 2));
}

TEST_P(ServerTest, AResetWhoseAnswerWasLostIsDoneOnceAndSettledByTheNextDelivery) {
    const auto reset = [this](const std::string& resetId) {
        return client.post("/api/reset-progress/", {{"resetId", resetId}})
            .get<JSONObject>("data")
            .getBool("isReset");
    };
    const auto deliver = [this](const std::string& resetInDoubt, const JSONObject& parcel) {
        return client.post("/api/update-me/", {{"pendingActions", std::vector{parcel}},
                                               {"resetInDoubt", resetInDoubt}});
    };
    const auto wasReset = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<JSONObject>("resetInDoubt").getBool("isReset");
    };
    client.logIn("mb-1");
    client.update({addCoins(5)});

    // Done, then asked for again by the game that lost the answer: the new progress stays.
    const std::string done = Guid::random().toString();
    EXPECT_TRUE(reset(done));
    // 7 and not 12: the first reset took away the 5 coins added before it.
    EXPECT_EQ(coinsOf(client.update({addCoins(7)})), 7);
    // The repeated id gets the same "yes" without a second reset, or the 7 coins would be gone
    // below.
    EXPECT_TRUE(reset(done));
    EXPECT_EQ(coinsOf(client.update()), 7);

    // The moves that the game made on the old record are dropped, and it hears why.
    const JSONObject dropped = deliver(done, addCoins(3));
    EXPECT_TRUE(wasReset(dropped));
    // The parcel's 3 coins are not added, as they were earned on the record that the reset
    // replaced; otherwise this would be 10.
    EXPECT_EQ(coinsOf(dropped), 7);

    // A reset that never arrived counts as given up: the moves count, and the request, should it
    // still come, changes nothing.
    const std::string lost = Guid::random().toString();
    // This id was never posted as a reset, so the delivery settles it as not done and its coin
    // counts: 7 + 1 = 8.
    const JSONObject kept = deliver(lost, addCoins(1));
    EXPECT_FALSE(wasReset(kept));
    EXPECT_EQ(coinsOf(kept), 8);
    EXPECT_FALSE(reset(lost));
    EXPECT_EQ(coinsOf(client.update()), 8);
}

TEST_P(ServerTest, ARequestSentAgainAsItWasIsRefusedUntilItsTokenIsGone) {
    const auto answeredCount = [this] {
        return store.open()->queryOne("SELECT COUNT(*) FROM answered_requests").value();
    };
    client.logIn("mb-1");
    // The copy holds the token in use now. It still works at the first refusals below, so those
    // come from the repeated request id and not from a stopped token.
    const Client eavesdropper = client;
    const std::string captured = Guid::random().toString();
    EXPECT_TRUE(client.post("/api/reset-progress/", {}, captured).getBool("success"));
    client.update({addCoins(5)});
    EXPECT_FALSE(eavesdropper.post("/api/reset-progress/", {}, captured).getBool("success"));
    // The id is refused on another path too: it is spent for the player, not for one kind of
    // request.
    EXPECT_FALSE(eavesdropper.post("/api/update-me/", {}, captured).getBool("success"));
    EXPECT_EQ(coinsOf(client.update()), 5);

    // Another player may happen upon the same id.
    Client other{backend->url()};
    other.logIn("mb-2");
    EXPECT_TRUE(other.post("/api/update-me/", {}, captured).getBool("success"));

    // Once its token has stopped working the request cannot be taken again, and is forgotten.
    for (int i = 0; i < 8; ++i) {
        client.logIn("mb-1");
    }
    EXPECT_FALSE(eavesdropper.post("/api/reset-progress/", {}, captured).getBool("success"));
    EXPECT_EQ(coinsOf(client.update()), 5);
    // Fifteen calls were let through: ten log-ins and five posts. Four of them, mb-1's first
    // log-in, its reset and two updates, came before the loop, under the token that has since
    // stopped; without those, 11 are left.
    EXPECT_EQ(answeredCount(), "11");
}

TEST_P(ServerTest, NobodyReachesAPlayerWithoutItsSecrets) {
    // Pasted into an SQL statement as text, this id would end the string and drop the table; it
    // must work as an ordinary id.
    const std::string device = "mb-1'); DROP TABLE players; --";
    client.logIn(device);
    client.update({addCoins(10)});

    Client stranger{backend->url()};
    EXPECT_FALSE(stranger.logIn(device, "a guessed key").getBool("success"));
    EXPECT_FALSE(stranger.update().getBool("success"));
    stranger.logIn("mb-2");
    EXPECT_EQ(coinsOf(stranger.update({addCoins(1)})), 1);
    EXPECT_EQ(coinsOf(client.update()), 10);

    const std::string stored = store.everything();
    // Without this, the two checks below would also pass on an empty dump.
    EXPECT_TRUE(Strings::contains(stored, "coreData")) << "the store was not read";
    EXPECT_FALSE(Strings::contains(stored, client.token));
    EXPECT_FALSE(Strings::contains(stored, device));
}

TEST_P(ServerTest, TheGamesOwnServerGivesItsOnlyPlayerToTheIdThatReplacedALostOne) {
    // There is no player yet to give.
    EXPECT_FALSE(backend->giveOnlyPlayerTo("mb-new"));
    client.logIn("mb-lost");
    client.update({addCoins(10)});
    EXPECT_TRUE(backend->giveOnlyPlayerTo("mb-new"));
    EXPECT_FALSE(backend->giveOnlyPlayerTo("mb-new"));
    Client replaced{backend->url()};
    EXPECT_EQ(coinsOf(replaced.logIn("mb-new")), 10);

    Client other{backend->url()};
    other.logIn("mb-other");
    // With two players there is no telling which one was lost, so nothing is given and mb-third
    // starts as a new player with 0 coins.
    EXPECT_FALSE(backend->giveOnlyPlayerTo("mb-third"));
    EXPECT_EQ(coinsOf(other.logIn("mb-third")), 0);
    EXPECT_FALSE(Strings::contains(store.everything(), "mb-new"));
}

std::string idOf(const JSONObject& logInReply) {
    return logInReply.get<JSONObject>("data").get<JSONObject>("player").get<std::string>("id");
}

/// Links the phone and a new tablet to one player through a social log-in, and gives the tablet.
Client linkedTablet(Client& phone) {
    phone.logIn("phone");
    EXPECT_TRUE(phone.merge("phone", phone.socialLogIn("sn-1")));
    Client tablet{phone.url};
    tablet.logIn("tablet");
    // The third argument names the player to keep, here the phone's. Asking for its id logs the
    // phone in again, so the phone also leaves here with a newer token.
    EXPECT_TRUE(tablet.merge("tablet", tablet.socialLogIn("sn-1"), idOf(phone.logIn("phone"))));
    // The tablet's earlier log-in opened the player it had before the merge; this one opens the
    // shared player.
    tablet.logIn("tablet");
    return tablet;
}

TEST_P(ServerTest, ASocialLogInOpensOnlyWithItsSignatureAndTheTwoDevicesKeepOneChosenPlayer) {
    // The network's home makes accounts of its own choosing, with tokens that the game cannot make.
    EXPECT_FALSE(client.settings.config.hasKey("socialTokenKey"));
    const auto made =
        httplib::Client(backend->url())
            .Post("/social/test-account/", R"({"provider":"facebook"})", "application/json");
    ASSERT_TRUE(made && made->status == 200);
    const JSONObject account(made->body);
    // The token that the test's client makes for this user id must equal the server's own, which
    // is what lets the made-up "sn-1" log-ins below stand for real ones.
    EXPECT_EQ(client.socialLogIn(account.getString("userId", ""))["token"], account["token"]);

    const std::string first = idOf(client.logIn("phone"));
    client.update({addCoins(30)});
    // The second argument takes the place of the proper token; neither the bare user id nor some
    // other word is accepted.
    EXPECT_FALSE(client.merge("phone", client.socialLogIn("sn-1", "sn-1")));
    EXPECT_FALSE(client.merge("phone", client.socialLogIn("sn-1", "forged")));

    const auto linked = client.merge("phone", client.socialLogIn("sn-1"));
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->getBool("merge"));
    const auto profile =
        client.update().get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>(
            "profile");
    EXPECT_EQ(profile.get<std::string>("photo"), "/social/test-account.png");
    EXPECT_EQ(client.merge("phone", client.socialLogIn("sn-1"))->getBool("merge"), true);

    // A second device with the same account sees both records and chooses.
    Client tablet{backend->url()};
    const std::string second = idOf(tablet.logIn("tablet"));
    const auto choice = tablet.merge("tablet", tablet.socialLogIn("sn-1"));
    ASSERT_TRUE(choice);
    // With no player chosen, nothing is merged yet: the answer only describes both records.
    EXPECT_FALSE(choice->getBool("merge"));
    EXPECT_EQ(choice->get<JSONObject>("currentPlayer").get<std::string>("playerId"), second);
    const auto previous = choice->get<JSONObject>("previousPlayer");
    EXPECT_EQ(previous.get<std::string>("playerId"), first);
    EXPECT_EQ(previous.getInt("coins"), 30);
    EXPECT_EQ(previous.getInt("level"), 1);

    // Only one of the offered players can be chosen; a different id is refused.
    EXPECT_FALSE(tablet.merge("tablet", tablet.socialLogIn("sn-1"), "somebody else"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto merged = tablet.merge("tablet", tablet.socialLogIn("sn-1"), first);
        ASSERT_TRUE(merged) << "a hard merge that is done already answers the same";
        EXPECT_TRUE(merged->getBool("merge"));
        EXPECT_EQ(merged->get<std::string>("mergedPlayerId"), first);
    }
    EXPECT_EQ(idOf(tablet.logIn("tablet")), first);
    EXPECT_EQ(coinsOf(tablet.update()), 30);
    EXPECT_EQ(idOf(client.logIn("phone")), first);
}

TEST_P(ServerTest, AnOutdatedGameIsToldToUpdateAndChangesNothing) {
    const auto logInWith = [this](const std::string& version, std::vector<JSONObject> parcels) {
        client.version = version;
        return client.logIn("mb-1", client.settings.key("deviceIdKey"), parcels)
            .get<JSONObject>("data");
    };
    logInWith("1.00.001", {});
    // This setting is static, shared by the whole process and not by this test's server alone, so
    // it is cleared again below before other tests run.
    server::GameVersions::setOldestAllowed("1.2");
    for (const std::string version : {"1.00.001", "1.1.9", ""}) {
        const JSONObject refused = logInWith(version, {addCoins(5)});
        EXPECT_TRUE(refused.getBool("forceUpdate")) << version;
        EXPECT_FALSE(refused.hasKey("player"));
    }
    // Version parts compare as numbers: 1.10 is newer than 1.2, though as text it would sort
    // before it.
    const JSONObject player = logInWith("1.10", {addCoins(1)}).get<JSONObject>("player");
    server::GameVersions::setOldestAllowed("");
    // The three refused log-ins neither counted as launches nor applied their parcels, or the
    // coins would be 16 instead of 1.
    EXPECT_EQ(player.getInt("launch"), 2);
    EXPECT_EQ(player.get<JSONObject>("coreData").getInt("coins"), 1);
}

TEST_P(ServerTest, GarbageGetsAnErrorAndChangesNothing) {
    client.logIn("mb-1");
    const JSONObject before = client.update({addCoins(3)});
    // Encoded with the password for "7", the id it is posted under, so that decoding succeeds and
    // the contents are what is wrong.
    const std::string notZipped = Crypto::encode("{}", client.password("7"));
    for (const std::string& body : {std::string(), std::string("%%%"), notZipped}) {
        EXPECT_TRUE(client.postRaw("/api/reset-progress/", body, "7").hasKey("error")) << body;
    }
    EXPECT_TRUE(client.post("/api/elsewhere/", {}).hasKey("error"));
    EXPECT_FALSE(
        client.postRaw("/api/update-me/", std::string(5'000'000, 'A'), "8").getBool("success"));
    // Equality of the whole replies shows that none of the bad requests, resets among them,
    // touched the record.
    EXPECT_EQ(client.update(), before);
    takeErrors();
}

TEST_P(ServerTest, OneDevicesDeliveriesForgetNoParcelThatAnotherMaySendAgain) {
    Client tablet = linkedTablet(client);

    // The phone never hears the answer, and is away while the tablet plays on.
    const JSONObject unanswered = addCoins(5);
    client.update({unanswered});
    for (int i = 0; i < 3; ++i) {
        // Each step outlasts the time for which a device's own old parcel ids are kept, so the
        // tablet's deliveries would clear the phone's id if they did not go by device.
        Clock::advance(server::PlayerStore::PARCEL_KEPT_MS + 1);
        tablet.update({addCoins(1)});
    }
    // 5 + 3 = 8: the parcel sent again is still known. Had its id been forgotten, this would be
    // 13.
    EXPECT_EQ(coinsOf(client.update({unanswered})), 8);

    // A device that is never heard of again is forgotten in the end.
    const auto seenCount = [this] {
        return store.open()->queryOne("SELECT COUNT(*) FROM seen_parcels").value();
    };
    Clock::advance(server::PlayerStore::PARCEL_KEPT_FOR_ANY_MS + 1);
    tablet.update({addCoins(1)});
    // Past the longer limit the ids go whichever device sent them, which leaves only the parcel
    // just delivered.
    EXPECT_EQ(seenCount(), "1");
}

TEST_P(ServerTest, EachDeviceKeepsItsOwnTokensSoAnothersLogInsNeverStopThem) {
    const Client tablet = linkedTablet(client);
    const Client phonesOldest = client;
    // Used once before the log-ins, so that the first server has already accepted this token when,
    // on PostgreSQL, another server stops it.
    EXPECT_TRUE(phonesOldest.update().getBool("success"));
    // On PostgreSQL the log-ins may reach another server: one that has seen a token stops it all
    // the same.
    std::optional<server::LocalServer> other;
    if (store.isPostgres()) {
        other.emplace(options());
        // Only the phone moves; the tablet and the older copy keep asking the first server.
        client.url = other->url();
    }
    for (int i = 0; i < 8; ++i) {
        client.logIn("phone");
    }
    EXPECT_TRUE(tablet.update().getBool("success"));
    EXPECT_TRUE(client.update().getBool("success"));
    // A device's own log-ins still stop its oldest tokens.
    EXPECT_FALSE(phonesOldest.update().getBool("success"));
}

} // namespace
