#include "platform/base/callback.h"
#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "server/local_server.h"
#include "server/secrets.h"
#include "server/storage/database.h"
#include "server/storage/record_packing.h"
#include "server/storage/sqlite_database.h"
#include "server/storage/storage.h"
#include "support/server_test.h"

#include <fmt/core.h>

#include <filesystem>
#include <thread>

namespace {

// A revision goes into the row of the one two before it, written over where that is known to be
// there and added where it may not be.
TEST_P(ServerTest, EverySaveLandsWhereTheRevisionTwoBeforeItIsMissing) {
    backend.reset();
    server::Storage storage(store.isPostgres() ? store.url() : folder.path() + "/server.sqlite");
    const auto save = [&](int coins) {
        server::Session session(storage);
        session.lockPlayer("p1");
        const JSONObject record{{"id", "p1"}, {"coins", coins}};
        session.savePlayer("p1", record, record.ToString());
        session.commit();
    };
    const auto coinsStored = [&] {
        server::Session session(storage);
        return session.peekPlayer("p1").value().getInt("coins");
    };
    save(1);
    save(2);
    // As a record moved into these rows with no revision before it was left: its latest alone.
    store.open()->execute("DELETE FROM player_revisions WHERE player = 'p1' AND revision = 1");
    for (int coins = 3; coins <= 6; ++coins) {
        save(coins);
        EXPECT_EQ(coinsStored(), coins);
    }
    EXPECT_EQ(store.open()->query("SELECT revision FROM player_revisions ORDER BY revision"),
              (std::vector<server::Database::Row>{{"5"}, {"6"}}));
    // The row that the next goes over, taken away outside the server.
    store.open()->execute("DELETE FROM player_revisions WHERE player = 'p1' AND revision = 5");
    save(7);
    EXPECT_EQ(coinsStored(), 7);
    save(8);
    EXPECT_EQ(coinsStored(), 8);
}

TEST_P(ServerTest, ADamagedRecordFallsBackToTheRevisionBeforeIt) {
    backend.reset();
    const std::string location =
        store.isPostgres() ? store.url() : folder.path() + "/server.sqlite";
    // A storage of its own each time, so that no record is remembered from before the damage.
    const auto inSession = [&](const auto& work) {
        server::Storage storage(location);
        server::Session session(storage);
        return work(session);
    };
    const auto save = [&](int coins) {
        inSession([&](server::Session& session) {
            session.lockPlayer("p1");
            const JSONObject record{{"id", "p1"}, {"coins", coins}};
            session.savePlayer("p1", record, record.ToString());
            session.commit();
        });
    };
    const auto damage = [&](std::string_view revisions, std::string_view record) {
        inSession([&](server::Session& session) {
            // The statement is kept as it is given until the commit.
            const std::string statement = fmt::format(
                "UPDATE player_revisions SET record = {} WHERE player = 'p1' AND revision {}",
                record, revisions);
            session.change(statement);
            session.commit();
        });
    };
    const std::string_view latest =
        "= (SELECT MAX(revision) FROM player_revisions WHERE player = 'p1')";
    const auto coins = [&] {
        return inSession([](server::Session& session) {
            return session.lockPlayer("p1").value().getInt("coins");
        });
    };

    save(1);
    save(2);
    // Cut short, as a disk may leave it: in SQLite that is the packed form.
    damage(latest, "substr(record, 1, length(record) / 2)");
    EXPECT_EQ(coins(), 1);
    // What is saved over a damaged record keeps the good revision as the one before it.
    save(3);
    damage(latest, "'not a record'");
    EXPECT_EQ(coins(), 1);
    save(4);
    save(5);
    EXPECT_EQ(coins(), 5);
    damage(latest, "'{\"id\": \"p1\", \"coi'");
    EXPECT_EQ(coins(), 4);

    damage("> 0", "'[]'");
    EXPECT_THROW(coins(), server::DatabaseError);
}

TEST(ServerStorage, AnOlderFileIsMigratedAndANewerOneRefused) {
    const TemporaryDataFolder folder;
    const std::string token = "a token of the first server";
    {
        const auto old = server::Database::open(folder.path() + "/server.sqlite");
        old->executeScript(R"(
            CREATE TABLE players (id TEXT PRIMARY KEY, record TEXT NOT NULL);
            CREATE TABLE access_tokens (hash TEXT PRIMARY KEY, player TEXT NOT NULL);
            CREATE TABLE seen_parcels (player TEXT NOT NULL, id TEXT NOT NULL,
                                       PRIMARY KEY (player, id)) WITHOUT ROWID;
            INSERT INTO players VALUES ('p1', '{"id":"p1","coreData":{"coins":5}}');
            INSERT INTO seen_parcels VALUES ('p1', '0f8fad5b-d9cb-469f-a165-70867728950e');)");
        old->execute("INSERT INTO access_tokens VALUES (?, 'p1')", {server::hashSecret(token)});
    }
    {
        const server::LocalServer backend(folder.path());
        Client client{backend.url()};
        client.token = token;
        JSONObject seen = oldGamesCoins(40);
        seen.set("id", "0f8fad5b-d9cb-469f-a165-70867728950e");
        EXPECT_EQ(coinsOf(client.update({seen, oldGamesCoins(2)})), 7);
    }
    server::Database::open(folder.path() + "/server.sqlite")
        ->execute("UPDATE schema_version SET version = 1000");
    EXPECT_THROW(server::LocalServer{folder.path()}, server::DatabaseError);
}

TEST(ServerStorage, AFileThatKeptBothRevisionsInThePlayersRowKeepsEveryPlayer) {
    const TemporaryDataFolder folder;
    const std::string file = folder.path() + "/server.sqlite";
    server::Storage(file, 1);
    // The file as the server before this step left it: each record and the one before it in the
    // player's own row, and the index that a later step drops.
    server::Database::open(file)->executeScript(R"(
        DROP TABLE player_revisions;
        ALTER TABLE players ADD COLUMN record TEXT NOT NULL DEFAULT '';
        ALTER TABLE players ADD COLUMN previous TEXT;
        INSERT INTO players VALUES ('p1', '{"id":"p1","coins":5}', '{"id":"p1","coins":4}'),
                                   ('p2', '{"id":"p2","coins":7}', NULL);
        CREATE INDEX answered_requests_by_token ON answered_requests (player, token);
        UPDATE schema_version SET version = version - 6)");

    server::Storage storage(file);
    const auto coins = [&](std::string_view id) {
        server::Session session(storage);
        return session.peekPlayer(id).value().getInt("coins");
    };
    EXPECT_EQ(coins("p1"), 5);
    EXPECT_EQ(coins("p2"), 7);
    {
        server::Session session(storage);
        session.change("UPDATE player_revisions SET record = 'x' WHERE player = 'p1' AND "
                       "revision = (SELECT MAX(revision) FROM player_revisions WHERE player = "
                       "'p1')");
        session.commit();
    }
    EXPECT_EQ(coins("p1"), 4);
    {
        server::Session session(storage);
        JSONObject record = session.lockPlayer("p2").value();
        record.set("coins", 8);
        session.savePlayer("p2", record, record.ToString());
        session.commit();
    }
    EXPECT_EQ(coins("p2"), 8);
}

TEST(ServerStorage, TheGamesOwnServerFallsBackToItsCopyOfADamagedOrMissingFile) {
    using Outcome = server::RecoveredFile::Outcome;
    const TemporaryDataFolder folder;
    const std::string file = folder.path() + "/server.sqlite";
    const server::LocalServer::Options options{.dataFolder = folder.path(), .keepsCopy = true};
    const auto playAndCopy = [&](int coins) {
        const server::LocalServer backend(options);
        Client client{backend.url()};
        client.logIn("mb-1");
        client.update({oldGamesCoins(coins)});
    };
    const auto coinsAfter = [&](Outcome expected) {
        const server::LocalServer backend(options);
        EXPECT_EQ(backend.recovered().outcome, expected);
        const auto rows = server::Database::open(file)->query(
            "SELECT record FROM player_revisions ORDER BY revision DESC LIMIT 1", {});
        return rows.empty() ? -1
                            : JSONObject(server::unpackRecord(rows[0][0]).value())
                                  .get<JSONObject>("coreData")
                                  .getInt("coins");
    };
    const std::pair<const char*, Callback<void()>> damages[] = {
        {"garbled", [&] { Files::write(file, std::string(4096, 'x')); }},
        {"text", [&] { Files::write(file, "These are not the players."); }},
        {"empty", [&] { Files::write(file, ""); }},
        {"missing", [&] { Files::remove(file); }},
    };
    playAndCopy(7);
    const int played = coinsAfter(Outcome::Intact);
    EXPECT_GE(played, 7);
    for (const auto& [name, damage] : damages) {
        // Waits for the first copy, which a server makes as it starts.
        for (int tries = 0; !Files::exists(server::SqliteDatabase::copyPath(file)) && tries < 100;
             ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (const char* side : {"-wal", "-shm"}) {
            Files::remove(file + side);
        }
        damage();
        EXPECT_EQ(coinsAfter(Outcome::BackToCopy), played) << name;
    }
    EXPECT_TRUE(Files::exists(file + ".damaged"));
    EXPECT_TRUE(Files::exists(file + ".damaged-2"));

    Files::write(server::SqliteDatabase::copyPath(file), "A damaged copy.");
    Files::write(file, "A damaged file.");
    EXPECT_EQ(coinsAfter(Outcome::StartedAnew), -1);
}

// The log is made longer ahead of the writer, blank: a server killed with it so, its files as it
// left them, reads as sound and keeps every commit.
TEST(ServerStorage, ALogMadeLongerAheadOfTheWriterKeepsEveryCommitThroughAKill) {
    const TemporaryDataFolder folder;
    const std::string file = folder.path() + "/server.sqlite";
    const std::string killed = folder.path() + "/killed.sqlite";
    constexpr int SESSIONS = 40;
    constexpr int ROWS = 25;
    {
        server::Storage storage(file, 1);
        const auto commit = [&](std::string_view sql, server::Database::Values values) {
            server::Session session(storage);
            session.change(sql, values);
            session.commit();
        };
        commit("CREATE TABLE written (value BLOB)", {});
        // A few MB, past more than one step of growth.
        for (int count = 0; count < SESSIONS; ++count) {
            commit("INSERT INTO written SELECT randomblob(4000) FROM (WITH RECURSIVE n(i) AS "
                   "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n)",
                   {ROWS});
        }
        // Whatever the last commit wrote past the end, the log is made longer before this one.
        commit("INSERT INTO written VALUES (zeroblob(?))", {1});
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::copy_file(file + suffix, killed + suffix);
        }
    }
    const std::string log = Files::read(killed + "-wal").value();
    ASSERT_GT(log.size(), 1U << 20);
    EXPECT_EQ(log.find_first_not_of('\0', log.size() - 4096), std::string::npos);

    EXPECT_EQ(server::SqliteDatabase::recover(killed).outcome,
              server::RecoveredFile::Outcome::Intact);
    EXPECT_EQ(server::Database::open(killed)->queryOne("SELECT COUNT(*) FROM written"),
              std::to_string(SESSIONS * ROWS + 1));
}

TEST(ServerStorage, ADatabaseUrlIsShownWithoutItsPassword) {
    using server::Database;
    EXPECT_EQ(Database::shownLocation("postgresql://glamfold:s3cr@t@db:5432/game?sslmode=require"),
              "postgresql://glamfold:***@db:5432/game?sslmode=require");
    EXPECT_EQ(Database::shownLocation("postgres://db/game?user=a&password=s3cret&port=1"),
              "postgres://db/game?user=a&password=***&port=1");
    EXPECT_EQ(Database::shownLocation("postgresql://glamfold@db/game"),
              "postgresql://glamfold@db/game");
    EXPECT_EQ(Database::shownLocation("/var/lib/glamfold/server.sqlite"),
              "/var/lib/glamfold/server.sqlite");
}

} // namespace
