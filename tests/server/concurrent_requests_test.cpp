#include "platform/base/clock.h"
#include "server/actions/benefits.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/storage/database.h"
#include "server/storage/storage.h"
#include "support/server_test.h"

#include <array>
#include <atomic>
#include <thread>

namespace {

TEST_P(ServerTest, FiftyClientsAtOnceAllEndWithTheirOwnTotals) {
    // On a busy machine an answer may come after the client has stopped waiting. The client then
    // sends the same parcels again, as the game does, and their ids keep them from counting twice:
    // so a total that still falls short was lost by the server, not by a client that gave up.
    const auto deliver = [](const Client& own, const std::vector<JSONObject>& parcels = {}) {
        constexpr int TRIES = 5;
        JSONObject reply = own.update(parcels);
        for (int tried = 1; tried < TRIES && !reply.getBool("success"); ++tried) {
            reply = own.update(parcels);
        }
        return reply;
    };
    std::vector<std::jthread> players;
    for (int i = 1; i <= 50; ++i) {
        players.emplace_back([i, own = client, deliver]() mutable {
            own.logIn("mb-" + std::to_string(i));
            deliver(own, {addCoins(i)});
            deliver(own, {addCoins(i), addCoins(i)});
            const JSONObject last = deliver(own);
            ASSERT_TRUE(last.getBool("success")) << "mb-" << i << " had no answer";
            EXPECT_EQ(coinsOf(last), 3 * i) << "mb-" << i;
        });
    }
}

TEST_P(ServerTest, OnePlayersRequestsAtOnceCountEachParcelOnce) {
    client.logIn("mb-1");
    const std::vector<JSONObject> shared = {addCoins(1), addCoins(2), addCoins(4)};
    std::vector<std::jthread> senders;
    for (int i = 0; i < 12; ++i) {
        // A client resends its whole queue, with what it added since.
        senders.emplace_back([&, i, own = client] {
            std::vector<JSONObject> queue = shared;
            queue.push_back(addCoins(100 * (i + 1)));
            own.update(queue);
            own.update(queue);
        });
    }
    senders.clear();
    EXPECT_EQ(coinsOf(client.update()), 7 + 100 * 78);
}

TEST_P(ServerTest, TwoServersOnOneDatabaseApplyAParcelOnce) {
    if (!store.isPostgres()) {
        // One SQLite file holds its players for one process.
        EXPECT_THROW(server::LocalServer{options()}, std::exception);
        takeErrors();
        return;
    }
    server::LocalServer second(options());
    client.logIn("mb-1");
    Client other = client;
    other.url = second.url();
    std::vector<JSONObject> queue;
    for (int i = 0; i < 20; ++i) {
        queue.push_back(addCoins(1));
        std::jthread first([&] { client.update(queue); });
        other.update(queue);
    }
    EXPECT_EQ(coinsOf(other.update()), 20);
}

TEST_P(ServerTest, TwoServersOnOneDatabaseEachStartFromWhatTheOtherWroteLast) {
    if (!store.isPostgres()) {
        GTEST_SKIP() << "One SQLite file holds its players for one process";
    }
    server::LocalServer second(options());
    client.logIn("mb-1");
    Client other = client;
    other.url = second.url();
    // Each server keeps the record that it wrote last; the other's write in between must be seen.
    for (int coins = 1; coins <= 6; ++coins) {
        Client& asked = coins % 2 == 0 ? other : client;
        EXPECT_EQ(coinsOf(asked.update({addCoins(1)})), coins);
    }
    // A record written into the database from outside is seen as well.
    store.open()->execute("UPDATE player_revisions SET record = replace(record, '\"coins\":6', "
                          "'\"coins\":50') WHERE revision = (SELECT MAX(revision) FROM "
                          "player_revisions)");
    EXPECT_EQ(coinsOf(other.update({addCoins(1)})), 51);
}

TEST_P(ServerTest, AnUpdateMadeOnWhatTheServerLastSawIsMadeAgainWhereThatHasChanged) {
    // Each change below comes after two updates on the same server, so that the next may be made
    // on the guess that nothing has changed since; and each is a way in which that guess is wrong.
    const auto settle = [this] {
        client.update();
        client.update();
    };
    client.logIn("mb-1");

    // A parcel that an earlier request brought; what is logged is logged once.
    const JSONObject again = addCoins(2);
    settle();
    EXPECT_EQ(coinsOf(client.update({again})), 2);
    EXPECT_EQ(coinsOf(client.update({again, parcel("no.such.action", {}), addCoins(1)})), 3);
    EXPECT_EQ(takeErrors().size(), 1u);

    // A request sent again as it was.
    const std::string requestId = Guid::random().toString();
    const JSONObject once{{"pendingActions", JSONArray()}};
    settle();
    EXPECT_TRUE(client.post("/api/update-me/", once, requestId).getBool("success"));
    EXPECT_FALSE(client.post("/api/update-me/", once, requestId).getBool("success"));
    EXPECT_EQ(coinsOf(client.update()), 3);

    // An invitation used by another player.
    const std::string code = playerOf(client.update()).get<std::string>("displayId");
    settle();
    Client newcomer{backend->url()};
    newcomer.logIn("newcomer");
    ASSERT_TRUE(newcomer.post("/api/apply-invite/", {{"inviteCode", code}})
                    .get<JSONObject>("data")
                    .getBool("processed"));
    EXPECT_EQ(server::balanceOf(playerOf(client.update()), "invited.count"), 1);

    if (!store.isPostgres()) {
        return;
    }
    // The record written by another server, or from outside.
    server::LocalServer second(options());
    Client other = client;
    other.url = second.url();
    settle();
    EXPECT_EQ(coinsOf(other.update({addCoins(10)})), 13);
    EXPECT_EQ(coinsOf(client.update({addCoins(1)})), 14);
    settle();
    store.open()->execute("UPDATE player_revisions SET record = replace(record, '\"coins\":14', "
                          "'\"coins\":50') WHERE revision = (SELECT MAX(revision) FROM "
                          "player_revisions WHERE player = ?)",
                          {playerOf(client.update()).get<std::string>("id")});
    EXPECT_EQ(coinsOf(client.update({addCoins(1)})), 51);

    // The token stopped by the device's later log-ins on the other server.
    settle();
    const Client stale = client;
    for (int i = 0; i < 8; ++i) {
        other.logIn("mb-1");
    }
    EXPECT_FALSE(stale.update({addCoins(1)}).getBool("success"));
    EXPECT_EQ(coinsOf(other.update()), 51);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(ServerTest, ParcelsThatCannotComeAgainAreForgotten) {
    const auto seenCount = [this] {
        return store.open()->queryOne("SELECT COUNT(*) FROM seen_parcels").value();
    };
    client.logIn("mb-1");
    const JSONObject unconfirmed = addCoins(1);
    for (int i = 0; i < 5; ++i) {
        client.update({addCoins(10)});
    }
    client.update({unconfirmed});
    EXPECT_EQ(seenCount(), "6");

    // Kept while a slower attempt might still arrive, and for as long as the client sends it.
    Clock::advance(server::PlayerStore::PARCEL_KEPT_MS + 1);
    EXPECT_EQ(coinsOf(client.update({unconfirmed, addCoins(100)})), 151);
    EXPECT_EQ(seenCount(), "2");
    EXPECT_EQ(coinsOf(client.update({unconfirmed})), 151);
}

TEST_P(ServerTest, WhatAFailedRequestChangedInPlaceIsNeverSeen) {
    backend.reset();
    server::Storage storage(store.isPostgres() ? store.url() : folder.path() + "/server.sqlite");
    const auto coinsNow = [&] {
        server::Session session(storage);
        return session.lockPlayer("p1").value().getInt("coins");
    };
    {
        server::Session session(storage);
        const JSONObject record{{"id", "p1"}, {"coins", 1}};
        session.savePlayer("p1", record, record.ToString());
        session.commit();
    }
    {
        server::Session session(storage);
        session.lockPlayer("p1").value().set("coins", 2);
        // The request fails here, before it commits.
    }
    EXPECT_EQ(coinsNow(), 1);
}

// A read asked for ahead goes with the hold: it must see what the session that held the player
// before committed, answer its own statement and values alone, and answer once.
TEST_P(ServerTest, AReadAskedForAheadSeesWhatTheHoldSeesAndAnswersOnce) {
    backend.reset();
    server::Storage storage(store.isPostgres() ? store.url() : folder.path() + "/server.sqlite");
    constexpr std::string_view COUNT = "SELECT COUNT(*) FROM invitations WHERE inviter = ?";
    constexpr std::string_view INVITE = "INSERT INTO invitations (invitee, inviter) VALUES (?, ?)";
    {
        server::Session session(storage);
        const JSONObject record{{"id", "p1"}};
        session.savePlayer("p1", record, record.ToString());
        session.change(INVITE, {"p2", "p1"});
        session.commit();
    }
    std::optional<server::Session> holder(storage);
    holder->lockPlayer("p1");
    holder->change(INVITE, {"p3", "p1"});
    std::jthread reader([&] {
        server::Session session(storage);
        const server::Database::Value p1[] = {"p1"};
        const server::Database::Value p9[] = {"p9"};
        session.readAhead(COUNT, p1);
        session.readAhead(COUNT, p9);
        session.lockPlayer("p1");
        EXPECT_EQ(session.queryOne(COUNT, {"p1"}), "2");
        EXPECT_EQ(session.queryOne(COUNT, {"p9"}), "0");
        {
            server::Session other(storage);
            other.change(INVITE, {"p4", "p1"});
            other.commit();
        }
        // Asked again, the statement is read again.
        EXPECT_EQ(session.queryOne(COUNT, {"p1"}), "3");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder->commit();
    holder.reset();
}

// SQLite's server keeps a held player's parcel ids in memory with its record: they must be what the
// rows say, after a request that did not commit, after forgetting and after a restart alike.
TEST_P(ServerTest, AParcelIsKnownOnceItsRequestCommitsAndForgottenAsTheRowsAre) {
    backend.reset();
    const std::string location =
        store.isPostgres() ? store.url() : folder.path() + "/server.sqlite";
    std::optional<server::Storage> storage(location);
    {
        server::Session session(*storage);
        const JSONObject record{{"id", "p1"}};
        session.savePlayer("p1", record, record.ToString());
        session.commit();
    }
    const auto countFresh = [&](const std::vector<std::string>& ids, bool commits = true) {
        server::Session session(*storage);
        server::PlayerStore players(session);
        const JSONObject record = session.lockPlayer("p1").value();
        const std::size_t fresh = players.noteParcels("p1", "phone", ids, Clock::nowMs()).size();
        players.forgetOldParcels("p1", "phone", Clock::nowMs());
        if (commits) {
            session.savePlayer("p1", record, record.ToString());
            session.commit();
        }
        return fresh;
    };
    EXPECT_EQ(countFresh({"a", "b"}, false), 2u);
    EXPECT_EQ(countFresh({"a", "b"}), 2u);
    EXPECT_EQ(countFresh({"a", "b", "c"}), 1u);
    storage.emplace(location);
    EXPECT_EQ(countFresh({"a", "c", "d"}), 1u);

    // Sent again, an id stays; the rest of the device's go after a while.
    Clock::advance(server::PlayerStore::PARCEL_KEPT_MS + 1);
    EXPECT_EQ(countFresh({"d"}), 0u);
    EXPECT_EQ(countFresh({"a", "d"}), 1u);
    storage.emplace(location);
    EXPECT_EQ(countFresh({"b", "d"}), 1u);
    EXPECT_EQ(store.open()->queryOne("SELECT COUNT(*) FROM seen_parcels").value(), "3");
}

// SQLite's sessions commit together, and take turns to write and to wait for the disk: each must
// land, and a failing one alone must be undone.
TEST_P(ServerTest, SessionsThatCommitAtOnceEachLandAndAFailingOneTakesNoOtherWithIt) {
    backend.reset();
    store.open()->executeScript("CREATE TABLE marks (n INTEGER PRIMARY KEY); "
                                "INSERT INTO marks VALUES (-1)");
    server::Storage storage(store.isPostgres() ? store.url() : folder.path() + "/server.sqlite");
    constexpr int THREADS = 8;
    constexpr int EACH = 40;
    const auto isFailing = [](std::int64_t n) { return n % 5 == 0; };
    std::atomic<int> failures = 0;
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < THREADS; ++thread) {
            threads.emplace_back([&, thread] {
                for (std::int64_t n = thread * EACH; n < (thread + 1) * EACH; ++n) {
                    server::Session session(storage);
                    session.change("INSERT INTO marks VALUES (?)", {n});
                    if (isFailing(n)) {
                        session.change("INSERT INTO marks VALUES (?)", {std::int64_t{-1}});
                    }
                    try {
                        session.commit();
                    } catch (const server::DatabaseError&) {
                        ++failures;
                    }
                }
            });
        }
    }
    std::vector<server::Database::Row> expected = {{"-1"}};
    for (std::int64_t n = 0; n < THREADS * EACH; ++n) {
        if (!isFailing(n)) {
            expected.push_back({std::to_string(n)});
        }
    }
    EXPECT_EQ(failures, THREADS * EACH / 5);
    EXPECT_EQ(store.open()->query("SELECT n FROM marks ORDER BY n"), expected);
}

TEST_P(ServerTest, AStatementThatFailsInABatchStopsTheRestAndTheConnectionGoesOn) {
    backend.reset();
    const auto database = store.open();
    database->executeScript("CREATE TABLE batch (n INTEGER PRIMARY KEY)");
    const std::array<server::Database::Value, 1> one{std::int64_t{1}};
    const std::array<server::Database::Value, 1> two{std::int64_t{2}};
    constexpr std::string_view INSERT = "INSERT INTO batch VALUES (?)";
    const server::Database::Statement failing[] = {{INSERT, one}, {INSERT, one}, {INSERT, two}};
    {
        const server::Transaction transaction(*database);
        EXPECT_THROW(database->executeAll(failing), server::DatabaseError);
        EXPECT_TRUE(database->isUsable());
    }
    const server::Database::Statement passing[] = {{INSERT, two}, {"COMMIT", {}}};
    database->executeScript("BEGIN");
    database->executeAll(passing);
    // A batch that begins a transaction gives the rows of its last statement.
    const server::Database::Statement reading[] = {{"BEGIN", {}}, {"SELECT n FROM batch", {}}};
    EXPECT_EQ(database->queryAll(reading), std::vector<server::Database::Row>{{"2"}});
    // And each statement's rows, when asked for all.
    const server::Database::Statement each[] = {
        {INSERT, one}, {"SELECT n FROM batch ORDER BY n", {}}, {"SELECT COUNT(*) FROM batch", {}}};
    EXPECT_EQ(database->queryEach(each),
              (std::vector<std::vector<server::Database::Row>>{{}, {{"1"}, {"2"}}, {{"2"}}}));
    database->executeScript("ROLLBACK");
}

} // namespace
