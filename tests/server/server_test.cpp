/*
 * Runs the server as the game meets it, over HTTP with zipped and encrypted bodies, and checks
 * what it answers, stores and refuses. The parameterized cases share a fixture that starts a
 * server on a fresh store, SQLite or PostgreSQL, and a client that must log in first, since its
 * later requests carry the token of that reply. Moves travel in batches of parcels; a refused
 * parcel is reported and skipped, so the cases compare balances as well as the number of errors.
 * Other cases stop the server and work on its sessions, its database or plain sockets.
 */
#include "core/codec/base64.h"
#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "economy/daily_bonus/daily_bonus_rewards.h"
#include "platform/base/callback.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "platform/device/data_folder.h"
#include "server/actions/benefits.h"
#include "server/actions/grants.h"
#include "server/actions/reward_sources.h"
#include "server/friend_bots.h"
#include "server/game_versions.h"
#include "server/local_server.h"
#include "server/player_store.h"
#include "server/season_calendar.h"
#include "server/secrets.h"
#include "server/settings.h"
#include "server/storage/database.h"
#include "server/storage/record_packing.h"
#include "server/storage/sqlite_database.h"
#include "server/storage/storage.h"
#include "support/game_test.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

// Makes one action as it stands in the game's queue. The server knows a repeat by the random id,
// so the same object sent twice counts once, while two calls with equal data give two separate
// actions. Tests rely on this difference when they ask for the same reward twice.
JSONObject parcel(std::string_view actionType, JSONObject data) {
    return {{"actionType", actionType}, {"time", 0}, {"id", Guid::random()}, {"data", data}};
}

/// Coins of a developer's cheat, which the tests' server takes unless a test refuses cheats.
JSONObject addCoins(int coins) {
    return parcel("economics.coins.cheats-add-coins", {{"coins", coins}});
}

/// Coins that an older game queued, naming no source: any server takes them up to an allowance.
JSONObject oldGamesCoins(int coins) {
    return parcel("economics.coins.add-coins", {{"coins", coins}});
}

// Works on any reply that carries the whole player record, which log-ins and updates both do. A
// reply that was refused has no record to read, so tests check "success" there instead.
int coinsOf(const JSONObject& reply) {
    const auto player = reply.get<JSONObject>("data").get<JSONObject>("player");
    return player.get<JSONObject>("coreData").getInt("coins");
}

/// A client that shares nothing with the game's but the cipher.
struct Client {
    /// Each request gets a new id unless it is given one, as a repeated one is refused.
    JSONObject postRaw(const std::string& path, const std::string& body,
                       const std::string& requestId) const {
        // The body goes out just as it is given, so a test can send text that the server cannot
        // read. The id travels as a header in the clear because the server needs it to work out
        // the password for the body.
        const auto reply = httplib::Client(url).Post(
            path, {{"RequestId", requestId}, {"Authorization", "Bearer " + token}}, body,
            "text/json");
        // The answer is decrypted with the password of its own request's id and then unzipped. One
        // that cannot be decrypted comes back as an empty object, so a caller sees that "success"
        // is missing and may try again, as the test with fifty clients does.
        const auto zipped = Crypto::decodeToBytes(reply ? reply->body : "", password(requestId));
        return JSONObject(zipped ? GzipCompression::Unzip(*zipped).value() : "{}");
    }

    JSONObject post(const std::string& path, const JSONObject& data,
                    std::string requestId = {}) const {
        if (requestId.empty()) {
            requestId = Guid::random().toString();
        }
        // The body is zipped first and encrypted after, the reverse of what postRaw() does with
        // the answer. The id must be settled before this point, because it is part of the password
        // and has to match the header.
        const std::string body = JSONObject{{"data", data}}.ToString();
        return postRaw(path,
                       Crypto::encode(GzipCompression::Zip(body).value(), password(requestId)),
                       requestId);
    }

    // Proves the device by a hash of its id and a key, so a wrong key gives a log-in that the
    // server refuses. The access token in the reply replaces the one held so far, and from then on
    // this client acts as that player. Parcels given here are delivered within the log-in request
    // itself.
    JSONObject logIn(const std::string& device, const std::string& key,
                     const std::vector<JSONObject>& parcels = {}) {
        const JSONObject provider{
            {"id", "device"}, {"user", device}, {"token", Crypto::hash64(device + key)}};
        const JSONObject information{{"providers", std::vector{provider}}, {"version", version}};
        const auto reply = post("/api/authenticate/", {{"authenticationInformation", information},
                                                       {"pendingActions", parcels}});
        token = reply.get<JSONObject>("data").get<std::string>("accessToken");
        return reply;
    }

    // Uses the key from the settings, which is the one that the server accepts.
    JSONObject logIn(const std::string& device) {
        return logIn(device, settings.key("deviceIdKey"));
    }

    // The same entry that logIn() builds for itself, made apart for the merge request, which names
    // a device and a social account side by side.
    JSONObject deviceLogIn(const std::string& device) const {
        return {{"id", "device"},
                {"user", device},
                {"token", Crypto::hash64(device + settings.key("deviceIdKey"))}};
    }

    /// The social network's account, signed as the network signs it unless a token is given.
    JSONObject socialLogIn(const std::string& user, std::optional<std::string> token = {}) const {
        // A token from the caller goes out unchanged, so a test can send one that was not signed.
        // Without it the user's id is signed with a key that settings.secret() knows and that the
        // game's own configuration does not hold.
        return {{"id", "facebook"},
                {"user", user},
                {"token", token.value_or(Crypto::sign(user, settings.secret("socialTokenKey")))}};
    }

    /// The answer's "playerMergeProfileResult", or nothing when the server refused.
    std::optional<JSONObject> merge(const std::string& device, const JSONObject& social,
                                    std::optional<std::string> preferedId = {}) const {
        // The request names both the social account and the device that asks to be linked to it.
        // Without a preferred id the server either links them or describes the two players to
        // choose from; a second call then gives the id of the player to keep.
        const JSONObject information{{"providers", std::vector{social, deviceLogIn(device)}},
                                     {"version", version}};
        const auto reply = post("/api/merge-profile/", {{"authenticationInformation", information},
                                                        {"preferedId", preferedId}});
        if (!reply.getBool("success")) {
            return std::nullopt;
        }
        return reply.get<JSONObject>("data").get<JSONObject>("playerMergeProfileResult");
    }

    // With no parcels this changes nothing and simply fetches the player as the server now has it,
    // which is how many tests read the final state.
    JSONObject update(const std::vector<JSONObject>& parcels = {}) const {
        return post("/api/update-me/", {{"pendingActions", parcels}});
    }

    // Used in both directions. As the request's id comes first in it, each request has a password
    // of its own, and an answer has to be read with the id that was sent.
    std::string password(const std::string& requestId) const {
        return requestId + settings.key("encryptionKey");
    }

    std::string url;
    // Sent with log-ins and merges. The test of outdated games changes it to see which versions
    // the server turns away.
    std::string version = "1.00.001";
    // Holds the game's keys and also secrets of the server's side, so that a test can sign what
    // the social network or the store would sign.
    server::Settings settings = server::Settings::load();
    // Empty until logIn() sets it. Copying a client copies the token too, so the copy acts as the
    // same player on the same device until either of them logs in again.
    std::string token;
};

/// A store for one test: an SQLite file in the test's folder, or a new database on the PostgreSQL
/// server that `GLAMFOLD_POSTGRES` names (tools/postgres.sh starts one).
class TestStore {
public:
    // For SQLite there is nothing to make, as the file appears in the folder once it is opened.
    // For PostgreSQL a new database is created through the server's own URL. If the environment
    // names no server, both text fields stay empty and the fixture skips the test.
    TestStore(const std::string& kind, const std::string& folder) : folder_(folder) {
        if (kind == "sqlite") {
            return;
        }
        const char* server = std::getenv("GLAMFOLD_POSTGRES");
        if (!server) {
            return;
        }
        maintenance_ = server;
        // Six random bytes give twelve hexadecimal digits, so test processes that share one
        // PostgreSQL server get databases of their own. The name is made of letters, digits and
        // underscores, so it can stand unquoted in the statements that create and drop it.
        name_ = "glamfold_test_" + Strings::toHex(SecureRandom::bytes(6));
        server::Database::open(maintenance_)->executeScript(("CREATE DATABASE " + name_).c_str());
    }
    // A copy would drop the same database a second time when it is destroyed.
    TestStore(const TestStore&) = delete;

    ~TestStore() {
        if (!name_.empty()) {
            // PostgreSQL refuses to drop a database that still has connections. FORCE ends them
            // first, so a test that leaves one open does not leave its database behind.
            server::Database::open(maintenance_)
                ->executeScript(("DROP DATABASE " + name_ + " WITH (FORCE)").c_str());
        }
    }

    bool isMissing() const { return name_.empty() && !maintenance_.empty(); }
    // A name is set for PostgreSQL alone, so it tells the two kinds apart and also tells the
    // destructor whether there is anything to drop.
    bool isPostgres() const { return !name_.empty(); }

    /// What `--database` is given; empty for SQLite in the folder.
    std::string url() const {
        // Puts the new name in place of all that follows the last slash: a URL that ends in
        // "/postgres" ends in "/glamfold_test_" and twelve digits instead. Options after the
        // database's name would be cut off with it.
        return isPostgres() ? maintenance_.substr(0, maintenance_.rfind('/') + 1) + name_ : "";
    }

    // A connection of its own beside the server's, for tests that count rows, prepare an older
    // state or damage a record from outside.
    std::unique_ptr<server::Database> open() const {
        return server::Database::open(isPostgres() ? url() : folder_ + "/server.sqlite");
    }

    /// Every value that the store holds, as text.
    std::string everything() const {
        std::string text;
        const auto database = open();
        for (const char* table : {"players", "logins", "access_tokens", "seen_parcels"}) {
            for (const auto& row : database->query(std::string("SELECT * FROM ") + table)) {
                text += Strings::join(row, " ") + "\n";
            }
        }
        // Records may be stored packed, and a search for plain text in packed bytes would find
        // nothing and prove nothing. They are unpacked first; one that cannot be unpacked adds
        // just its player's id.
        for (const auto& row : database->query("SELECT player, record FROM player_revisions")) {
            text += row[0] + " " + server::unpackRecord(row[1]).value_or("") + "\n";
        }
        return text;
    }

private:
    std::string folder_;
    std::string maintenance_;
    std::string name_;
};

class ServerTest : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        // The store was built before this runs. A "postgres" case that got no database is skipped
        // here, because the empty url() would otherwise make the server fall back to SQLite and
        // the case would pass without having touched PostgreSQL.
        if (store.isMissing() || (GetParam() == "postgres" && !store.isPostgres())) {
            GTEST_SKIP() << "No PostgreSQL server: run the tests through make test";
        }
        backend.emplace(options());
        client.url = backend->url();
    }

    // Built anew for each server that a test starts, with the same folder and database each time.
    // A restarted server, or a second one beside the first, therefore works on the same players.
    server::LocalServer::Options options() const {
        return {.dataFolder = folder.path(),
                .database = store.url(),
                .threads = 16,
                .acceptsCheats = true};
    }

    /// A server as players share it, which takes no cheats.
    void refuseCheats() {
        auto strict = options();
        strict.acceptsCheats = false;
        // emplace() ends the running server before it starts the strict one on the same store, so
        // the players keep what they had. The client needs the new address, since the new server
        // need not listen on the old port.
        backend.emplace(strict);
        client.url = backend->url();
    }

    // The order of these members matters. The store is given the folder's path and the server
    // opens the store, so they are built in this order; destroyed in reverse, the server stops
    // before its database is dropped and the folder goes last.
    TemporaryDataFolder folder;
    TestStore store{GetParam(), folder.path()};
    // Optional so that a test can end the server with reset() and open the storage itself, or
    // replace it through emplace() to see what outlives a restart.
    std::optional<server::LocalServer> backend;
    Client client;
};

// Each parameterized test runs once for each store, and the store's name ends the test's name,
// which makes it easy to run one kind alone.
INSTANTIATE_TEST_SUITE_P(, ServerTest, testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST_P(ServerTest, ResetKeepsTheIdentityThatOnlyTheServerSets) {
    const auto playerOf = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<JSONObject>("player");
    };
    // The record of the very first log-in is kept whole, as the measure for what the reset must
    // bring back.
    JSONObject first = playerOf(client.logIn("mb-1"));
    EXPECT_EQ(first.getLong("created"), START_TIME);
    EXPECT_EQ(first.get<JSONObject>("coreData").getInt("crystals"), 25);

    client.update({addCoins(5)});
    client.post("/api/reset-progress/", {});
    // Compares the whole record, not the coins alone: the reset must undo the 5 coins and yet keep
    // the id and the time of creation. Just the launch count differs, because this is the second
    // log-in.
    EXPECT_EQ(playerOf(client.logIn("mb-1")), first.set("launch", 2));
}

TEST_P(ServerTest, AResetWhoseAnswerWasLostIsDoneOnceAndSettledByTheNextDelivery) {
    const auto reset = [this](const std::string& resetId) {
        return client.post("/api/reset-progress/", {{"resetId", resetId}})
            .get<JSONObject>("data")
            .getBool("isReset");
    };
    // Sends a move together with the id of a reset that got no answer. The server has to settle
    // that reset first, since the outcome decides whether the move still counts.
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
    // 7 and not 12, because the 5 coins from before went with the reset.
    EXPECT_EQ(coinsOf(client.update({addCoins(7)})), 7);
    EXPECT_TRUE(reset(done));
    // The repeated request answered true but did nothing. Had it reset the player once more, the 7
    // coins earned since would be gone.
    EXPECT_EQ(coinsOf(client.update()), 7);

    // The moves that the game made on the old record are dropped, and it hears why.
    const JSONObject dropped = deliver(done, addCoins(3));
    EXPECT_TRUE(wasReset(dropped));
    EXPECT_EQ(coinsOf(dropped), 7);

    // A reset that never arrived counts as given up: the moves count, and the request, should it
    // still come, changes nothing.
    const std::string lost = Guid::random().toString();
    const JSONObject kept = deliver(lost, addCoins(1));
    EXPECT_FALSE(wasReset(kept));
    EXPECT_EQ(coinsOf(kept), 8);
    // The delivery above settled this id as given up, so the late request gets false. The 8 coins
    // stay: 7 from before and the 1 that came with the delivery.
    EXPECT_FALSE(reset(lost));
    EXPECT_EQ(coinsOf(client.update()), 8);
}

TEST_P(ServerTest, ARequestSentAgainAsItWasIsRefusedUntilItsTokenIsGone) {
    const auto answeredCount = [this] {
        return store.open()->queryOne("SELECT COUNT(*) FROM answered_requests").value();
    };
    client.logIn("mb-1");
    // Copied before any further log-in, so it goes on holding the token under which the request
    // was first sent.
    const Client eavesdropper = client;
    const std::string captured = Guid::random().toString();
    EXPECT_TRUE(client.post("/api/reset-progress/", {}, captured).getBool("success"));
    client.update({addCoins(5)});
    // The id was used up by the first reset. Neither the same request nor one to another path is
    // taken under it, so the 5 coins added since then survive.
    EXPECT_FALSE(eavesdropper.post("/api/reset-progress/", {}, captured).getBool("success"));
    EXPECT_FALSE(eavesdropper.post("/api/update-me/", {}, captured).getBool("success"));
    EXPECT_EQ(coinsOf(client.update()), 5);

    // Another player may happen upon the same id.
    Client other{backend->url()};
    other.logIn("mb-2");
    // Ids are remembered for each player, not for the whole server, so the same one is still free
    // for somebody else.
    EXPECT_TRUE(other.post("/api/update-me/", {}, captured).getBool("success"));

    // Once its token has stopped working the request cannot be taken again, and is forgotten.
    for (int i = 0; i < 8; ++i) {
        // A device keeps a limited number of tokens. Eight more log-ins push out the one that the
        // copy holds, and its requests are refused from then on because of the token, whether or
        // not their id is still remembered.
        client.logIn("mb-1");
    }
    EXPECT_FALSE(eavesdropper.post("/api/reset-progress/", {}, captured).getBool("success"));
    EXPECT_EQ(coinsOf(client.update()), 5);
    EXPECT_EQ(answeredCount(), "11");
}

TEST_P(ServerTest, ABadActionIsSkippedAndARepeatedOneCountsOnce) {
    client.logIn("mb-1");
    const JSONObject repeated = addCoins(10);
    const JSONObject reply =
        client.update({repeated, parcel("no.such.action", {}), repeated, JSONObject(),
                       parcel("economics.coins.add-coins", {{"coins", "many"}}), addCoins(1)});
    // 10 + 1 = 11 coins. Three parcels are reported: the unknown action, the empty object and the
    // coins given as text. The repeated parcel is passed over without an error, because a game
    // that got no answer sends its queue again as a matter of course.
    EXPECT_EQ(coinsOf(reply), 11);
    EXPECT_EQ(takeErrors().size(), 3u);
}

TEST_P(ServerTest, TheEconomyThatAClientClaimsIsReplayedAndCheckedAlone) {
    const auto crystalsOf = [](const JSONObject& reply) {
        const auto player = reply.get<JSONObject>("data").get<JSONObject>("player");
        return player.get<JSONObject>("coreData").getInt("crystals");
    };
    // A daily bonus as the game reports it, with the gift that it claims to have drawn. The server
    // has to compare the claim with the gifts that the wheel can give.
    const auto spin = [](const TransactionBenefit& gift) {
        return parcel("economics.daily-bonus.get-reward",
                      {{"gift", gift}, {"state", JSONObject()}});
    };
    const JSONObject tooRich{{"crystals", 1'000'000'000}};
    const std::vector<JSONObject> attacks = {
        parcel("economics.crystals.cheats-add-crystals", {{"crystals", 1'000'000}}),
        parcel("economics.coins.use-coins", {{"coins", -500}}),
        parcel("economics.coins.add-coins", {{"coins", -5}}),
        parcel("economics.crystals.use-crystals", {{"crystals", 26}}),
        parcel("economics.balances.subtract", {{"currency", "tickets"}, {"amount", 1}}),
        // Bought slots, recharges and the premiere's hours come with a payment, never from the
        // client.
        parcel("economics.balances.add", {{"currency", "inventorySlotItem"}, {"amount", 20}}),
        parcel("economics.balances.add", {{"currency", "rechargeOffer"}, {"amount", 1}}),
        parcel("economics.balances.add", {{"currency", "extendZovorozev"}, {"amount", 72}}),
        parcel("economics.transactions.buy-inner-product",
               {{"productId", "crystals"}, {"crystalsPrice", 0}, {"benefit", tooRich}}),
        parcel("economics.daily-bonus.get-reward", {{"gift", tooRich}}),
        spin(TransactionBenefit{.coins = 1'000'000'000}),
    };
    // The fixture's first server takes cheats and would accept the first parcel of the list, so
    // the strict one has to be running before the batch is sent.
    refuseCheats();
    client.logIn("mb-1");
    // The parcels to be refused lead the batch. The balances at the end then also show that none
    // of them stopped the good ones behind it.
    std::vector<JSONObject> batch = attacks;
    batch.push_back(oldGamesCoins(7));
    // A free gift's balance the client adds itself.
    batch.push_back(parcel("economics.balances.add",
                           {{"currency", "independence_day_reward_colected"}, {"amount", 1}}));
    // Follows the balance from the 25 crystals of a new player through the gifts of all sectors,
    // with one time and with two. The spend after the loop takes exactly this total, so a gift
    // that was refused or paid at a lower amount would make the spend fail, and one paid too high
    // would leave a rest.
    int crystals = 25;
    for (const DailyBonusSector sector : enumValues<DailyBonusSector>()) {
        for (const int times : {1, 2}) {
            const TransactionBenefit gift = DailyBonusRewards::getGift(sector, times);
            batch.push_back(spin(gift));
            crystals += gift.crystals;
        }
    }
    batch.push_back(parcel("economics.crystals.use-crystals", {{"crystals", crystals}}));
    batch.push_back(parcel("economics.coins.use-coins", {{"coins", 2}}));
    const JSONObject reply = client.update(batch);
    EXPECT_EQ(crystalsOf(reply), 0);
    // The 7 coins of the older game less the 2 spent. The refused spend of -500 must not have
    // added any, nor the refused gain of -5 taken any away.
    EXPECT_EQ(coinsOf(reply), 5);
    EXPECT_EQ(takeErrors().size(), attacks.size());

    // A developer's server takes the cheats.
    backend.emplace(options());
    client.url = backend->url();
    client.logIn("mb-1");
    // The earlier batch left 0 crystals and the restart kept the store, so the cheat's million is
    // the whole balance.
    EXPECT_EQ(crystalsOf(client.update(
                  {parcel("economics.crystals.cheats-add-crystals", {{"crystals", 1'000'000}})})),
              1'000'000);
}

TEST_P(ServerTest, ABoardTasksCoinsAreThoseOfTheServersTableAndPaidOnce) {
    // Names the task that pays, so that the server can look up the amount itself. Each call gives
    // a parcel with a new id; a second reward for one task is thus refused because the task was
    // paid, not because the parcel was seen.
    const auto reward = [](std::string_view task, int coins) {
        return parcel("economics.coins.add-coins", {{"coins", coins}, {"boardTask", task}});
    };
    const std::vector<JSONObject> forged = {
        reward("task.main.0.0", 20),        // paid already
        reward("task.main.0.1", 1'000'000), // not what the task pays
        reward("task.main.0.4", 20),        // past the chain's end
        reward("task.main.999.0", 20),      // no such chain
        reward("task.event.0.0", 20),       // no board but the main one pays coins
        reward("task.main.0", 20),
    };
    client.logIn("mb-1");
    // The honest reward must come before the others, since the first of those claims the same task
    // again and is wrong just because this one was paid.
    std::vector<JSONObject> batch = {reward("task.main.0.0", 20)};
    batch.insert(batch.end(), forged.begin(), forged.end());
    // An older game's reward, queued before rewards named their source, counts as it always did.
    batch.push_back(oldGamesCoins(7));
    // The chain's fourth task pays although the second and third were never paid. What counts is
    // whether the task itself is still owed, not that the rewards arrive without gaps.
    batch.push_back(reward("task.main.0.3", 80));
    // 20 for the first task, 7 of the older game and 80 for the fourth task make 107.
    EXPECT_EQ(coinsOf(client.update(batch)), 107);
    EXPECT_EQ(takeErrors().size(), forged.size());

    // Round an unlimited chain twice: it pays again after its last task, each task once a round.
    const auto chains = server::Settings::boardTasks().get<std::vector<JSONObject>>("chains");
    const auto unlimited = std::ranges::find_if(
        chains, [](const JSONObject& chain) { return chain.getBool("unlimited"); });
    // Without an unlimited chain in the settings the rest would have nothing to test, and the
    // iterator must not be followed.
    ASSERT_NE(unlimited, chains.end());
    const auto tasks = unlimited->get<std::vector<JSONObject>>("tasks");
    int coins = 107;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t index = 0; index < tasks.size(); ++index) {
            const int pays = tasks[index].getInt("coins");
            const std::string name = fmt::format("task.main.{}.{}", unlimited->getInt("id"), index);
            coins += pays;
            // Each delivery asks for the same task twice under different parcel ids. One is paid
            // and one refused, so the total grows by one pay and the two rounds leave twice as
            // many errors as the chain has tasks. In the second round the same names pay again,
            // because the last task has been reached in between.
            EXPECT_EQ(coinsOf(client.update({reward(name, pays), reward(name, pays)})), coins);
        }
    }
    EXPECT_EQ(takeErrors().size(), 2 * tasks.size());
}

TEST_P(ServerTest, ATaskShowsOnlyAVariantOfItsOwnAndAPaidOneOnceItIsHad) {
    constexpr std::string_view WORLD = "episode-1";
    const auto approve = [](int task, int serverId, std::string_view world = "episode-1") {
        return parcel("world.tasks.approve-task",
                      {{"worldId", world}, {"taskId", task}, {"serverId", serverId}});
    };
    // Gives 0 when the record does not hold the task. The search below starts its variants at 0 as
    // well, so the guards after it make sure that a real variant is never mistaken for a missing
    // one.
    const auto shownOf = [&](const JSONObject& reply, int task) {
        for (const JSONObject& world : reply.get<JSONObject>("data")
                                           .get<JSONObject>("player")
                                           .get<JSONObject>("worlds")
                                           .get<std::vector<JSONObject>>("worldsList")) {
            for (const JSONObject& each : world.get<std::vector<JSONObject>>("tasks")) {
                if (world.getString("worldId") == WORLD && each.getInt("taskId") == task) {
                    return each.getInt("serverId");
                }
            }
        }
        return 0;
    };
    // A task with a free variant and one for crystals, as content/story/ has it.
    int task = 0;
    int free = 0;
    int paid = 0;
    for (const JSONObject& row : server::Settings::mapTasks().get<std::vector<JSONObject>>(WORLD)) {
        const auto prices = row.get<std::vector<JSONObject>>("pdp");
        // The limit of 25 is what a new player owns in crystals. The purchase further down is paid
        // from that, so a dearer variant would be refused for its price and not for the rule under
        // test.
        const auto forCrystals = std::ranges::find_if(prices, [](const JSONObject& price) {
            return price.getInt("pm") == 4 && price.getInt("pr") <= 25;
        });
        const auto variants = row.get<std::vector<JSONObject>>("si");
        if (forCrystals != prices.end() && !variants.empty()) {
            task = row.getInt("ti");
            free = variants.front().getInt("se");
            paid = forCrystals->getInt("se");
            break;
        }
    }
    // If the story's content no longer has such a task, the search ends with zeros. The test must
    // stop here then, as the checks below would compare nothing with nothing.
    ASSERT_NE(task, 0);
    ASSERT_NE(free, paid);

    client.logIn("mb-1");
    // Three ways to be wrong: a variant that the task does not have, a paid variant that was not
    // bought, and a task that the world does not have.
    const std::vector<JSONObject> refused = {approve(task, 999), approve(task, paid),
                                             approve(9999, free)};
    std::vector<JSONObject> batch = refused;
    batch.push_back(approve(task, free));
    EXPECT_EQ(shownOf(client.update(batch), task), free);
    EXPECT_EQ(takeErrors().size(), refused.size());

    // Bought, it may be shown; and a world that the game cannot show is taken as it comes.
    const JSONObject buy = parcel("world.tasks.buy-new-decor",
                                  {{"worldId", WORLD}, {"taskId", task}, {"serverId", paid}});
    // The purchase and the approval travel in one delivery. Parcels are applied in their order, so
    // the approval already finds the variant bought; the other way round it would be refused as in
    // the first batch.
    EXPECT_EQ(
        shownOf(client.update({buy, approve(task, paid), approve(1, 5, "no-such-world")}), task),
        paid);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_P(ServerTest, AGrantIsCheckedAgainstTheTableOfTheSourceThatItNames) {
    // The currency picks the action and also names the field that holds the amount. This makes it
    // possible to claim the right number in the wrong currency, which the list of refused grants
    // does twice.
    const auto grant = [](std::string_view currency, int amount, std::string_view source,
                          std::string_view id) {
        const bool isCoins = currency == "coins";
        return parcel(isCoins ? "economics.coins.add-coins" : "economics.crystals.add-crystals",
                      {{currency, amount}, {"source", source}, {"sourceId", id}});
    };
    const auto balancesOf = [](const JSONObject& reply) {
        const auto core =
            reply.get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>("coreData");
        return std::pair{core.getInt("coins"), core.getInt("crystals")};
    };
    // What the tables say: an item's pay and sell price, a map task's milestone, an episode's
    // reveal.
    const JSONObject& items = server::Settings::boardItems();
    const int picked =
        items.get<JSONObject>("pays").get<JSONObject>("coins-item:2").getInt("coins");
    const int sold = items.get<JSONObject>("sellPrices").getInt("makeup-item:1");
    const auto episodeOne = server::Settings::mapTasks().get<JSONArray>("episode-1");
    const int milestone = server::findIn(episodeOne, "ti", JSONType::of(8))
                              .value()
                              .get<JSONObject>("mb")
                              .getInt("crystals");
    const int revealed =
        server::Settings::episodeRevealBonuses().get<JSONObject>("episode-1").getInt("crystals");
    // One check for four amounts: the product is zero as soon as one of them is missing from the
    // tables. A grant of nothing would pass without showing that the table was consulted.
    ASSERT_GT(picked * sold * milestone * revealed, 0);

    const std::vector<JSONObject> honest = {
        grant("coins", picked, "MergePickFromBoard", "coins-item:2"),
        grant("crystals", 8, "MergePickFromBoard", "crystal-item:4"),
        grant("coins", sold, "MergeSell", "makeup-item:1"),
        grant("crystals", milestone, "EpisodeMilestoneBonus", "episode-1.t8"),
        grant("crystals", revealed, "EpisodeRevealBonus", "episode-1"),
    };
    // These are close to the honest grants on purpose: one coin too many, the right amount in
    // another currency, an item that does not pay, a reward taken before, an id or a source that
    // does not exist. A check of the amount alone, or of the source alone, would let some of them
    // through.
    const std::vector<JSONObject> forged = {
        grant("coins", picked + 1, "MergePickFromBoard", "coins-item:2"),
        grant("coins", 1, "MergePickFromBoard", "makeup-item:0"), // pays nothing
        grant("crystals", picked, "MergePickFromBoard", "coins-item:2"),
        grant("coins", sold, "MergeSell", "coins-item:0"), // never sold
        grant("crystals", sold, "MergeSell", "makeup-item:1"),
        grant("crystals", milestone, "EpisodeMilestoneBonus", "episode-1.t8"), // paid already
        grant("crystals", milestone, "EpisodeMilestoneBonus", "episode-1.t9999"),
        grant("crystals", revealed, "EpisodeRevealBonus", "episode-1"), // paid already
        grant("crystals", revealed, "EpisodeRevealBonus", "no-such-episode"),
        grant("coins", 1'000'000, "NoSuchSource", ""),
        // A grant that names no source counts only up to what an older game's queue can hold.
        parcel("economics.crystals.add-crystals", {{"crystals", server::UNNAMED_CRYSTALS + 1}}),
    };
    client.logIn("mb-1");
    // The honest grants go first, so that the two marked as paid already really come second. They
    // carry new parcel ids and are refused by what the server remembers of the reward.
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    const auto [coins, crystals] = balancesOf(client.update(batch));
    EXPECT_EQ(coins, picked + sold);
    // A new player's 25, the item's 8, the milestone and the reveal.
    EXPECT_EQ(crystals, 25 + 8 + milestone + revealed);
    EXPECT_EQ(takeErrors().size(), forged.size());

    // An older game's queue, whose grants named no source: taken up to the allowance, for good.
    const auto unnamed = [](int coins) {
        return parcel("economics.coins.add-coins", {{"coins", coins}});
    };
    // The allowance is one sum over all such parcels, not a limit for each. All but one coin and
    // then that one coin fit exactly; the next single coin is refused, in a later delivery too,
    // and leaves the balance as it was.
    EXPECT_EQ(balancesOf(client.update({unnamed(server::UNNAMED_COINS - 1), unnamed(1)})).first,
              coins + server::UNNAMED_COINS);
    EXPECT_EQ(balancesOf(client.update({unnamed(1)})).first, coins + server::UNNAMED_COINS);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_P(ServerTest, AnEventsOrAVideosRewardIsOneOfItsTablesAndABonusOnlyWhatItsPaymentBrought) {
    // A source with a limit pays that many times in its period; one without, any number of times.
    const auto grant = [](std::string_view currency, int amount, std::string_view source) {
        const bool isCoins = currency == "coins";
        return parcel(isCoins ? "economics.coins.add-coins" : "economics.crystals.add-crystals",
                      {{currency, amount}, {"source", source}});
    };
    const auto balance = [](std::string_view change, std::string_view currency, int amount) {
        return parcel(fmt::format("economics.balances.{}", change),
                      {{"currency", currency}, {"amount", amount}});
    };
    const auto coreOf = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>("coreData");
    };
    const JSONObject& tables = server::Settings::eventRewards();
    const int mostOfABank = tables.getInt("gemsBankMostCrystals");
    ASSERT_GT(mostOfABank, 0);

    // What payments brought: a Gems Bank, the first purchase's bonus and the weekend sale's.
    client.logIn("mb-1");
    // These balances are added while the server still takes cheats, in place of real payments. The
    // strict server refuses the very same additions, as the end of the refused list shows, so the
    // order of this step and the restart cannot be changed.
    client.update({balance("add", "piggyBank", 1),
                   balance("add", "firstPurchaseBonusCrystals", 125),
                   balance("add", "saleBonusInAppCrystals", 60)});
    refuseCheats();
    client.logIn("mb-1");

    // One of each table's amounts, as often as its limit allows, and the rewards as the game pays
    // them.
    std::vector<JSONObject> honest;
    std::vector<JSONObject> forged;
    int coins = 0;
    int crystals = 25;
    // Goes over the sources of the server's own table instead of a fixed list, so a source added
    // to the table later is tested without a change here, unless its rewards are tied to an id as
    // those of the three skipped ones are.
    for (const auto& [source, amounts] : tables.get<JSONObject>("amounts")) {
        if (source == "ZovorozevEvent" || source == "BattlePass" || source == "TrainShipments") {
            continue; // once an episode, below, and once a stage or an order, in their own test
        }
        const auto limit = tables.get<JSONObject>("limits").getObject(source);
        // A limited source is asked as often as its limit allows. One without a limit is asked
        // twice, enough to show that a second grant is not refused.
        const int times = limit ? limit->getInt("grants") : 2;
        for (const std::string_view currency : {"coins", "crystals"}) {
            const std::vector<int> listed = amounts.as<JSONObject>().readArrayInt(currency);
            for (int time = 0; !listed.empty() && time < times; ++time) {
                // The last amount of the list is claimed, which also shows that the server looks
                // further than the first one.
                honest.push_back(grant(currency, listed.back(), source));
                (currency == "coins" ? coins : crystals) += listed.back();
            }
            if (!listed.empty() && limit) {
                // One grant beyond the limit must be refused. The loop then leaves the source,
                // because the limit counts its grants in either currency together, and honest ones
                // in the other currency would be refused too.
                forged.push_back(grant(currency, listed.back(), source)); // more often
                break;
            }
        }
    }
    // Grant and spend come in both orders here. The bank's grant takes the bank from the balance
    // by itself, so the game's own spend after it must neither fail nor count again. The two
    // bonuses are spent first, and their grants are then allowed up to the amount that was spent.
    const std::vector<JSONObject> paid = {
        grant("crystals", 5, "CrystalsForVideo"),
        grant("crystals", mostOfABank, "PiggyBank"),
        balance("subtract", "piggyBank", 1), // the game's own spend of the bank, taken already
        balance("subtract", "firstPurchaseBonusCrystals", 125),
        grant("crystals", 125, "FirstPurchaseBonus"),
        balance("subtract", "saleBonusInAppCrystals", 60),
        grant("crystals", 60, "WeekendSaleEvent"),
    };
    honest.insert(honest.end(), paid.begin(), paid.end());
    // The video's 5, the whole bank, and the 125 and 60 that the payments brought.
    crystals += 5 + mostOfABank + 125 + 60;

    forged.insert(forged.end(), {
                                    grant("coins", 1'000'000, "GiftRush"),
                                    grant("crystals", 400, "GiftRush"),
                                    grant("crystals", 1, "HalloweenEvent"), // its prizes are items
                                    grant("coins", 999, "BattlePass"),
                                    grant("crystals", 6, "CrystalsForVideo"),
                                    grant("coins", 5, "CrystalsForVideo"),
                                    grant("crystals", 1, "PiggyBank"), // its one bank is paid
                                    grant("crystals", 1, "FirstPurchaseBonus"),
                                    grant("crystals", 1, "WeekendSaleEvent"),
                                    grant("crystals", 1, "CrystalsPayBackEvent"), // nothing spent
                                    grant("crystals", 25, "AcceptInvite"),
                                    grant("crystals", 40, "FriendInvite"),
                                    // Only payments bring these balances.
                                    balance("add", "piggyBank", 1),
                                    balance("add", "firstPurchaseBonusCrystals", 1000),
                                    balance("add", "saleBonusInAppCrystals", 1000),
                                });
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    // All grants go in a single delivery. The honest ones lead, so that the limits are used up,
    // the bank is emptied and the bonuses are spent by the time the refused ones arrive.
    const JSONObject core = coreOf(client.update(batch));
    EXPECT_EQ(core.getInt("coins"), coins);
    EXPECT_EQ(core.getInt("crystals"), crystals);
    EXPECT_EQ(takeErrors().size(), forged.size());
    for (const char* bought :
         {"piggyBank", "firstPurchaseBonusCrystals", "saleBonusInAppCrystals"}) {
        // Nothing is left of what the payments brought. The refused additions of 1, 1000 and 1000
        // would show here if one of them had landed after the balance was spent.
        EXPECT_EQ(server::balanceOf(
                      client.update().get<JSONObject>("data").get<JSONObject>("player"), bought),
                  0)
            << bought;
    }

    // A time-limited episode pays for its tickets once; an older game named no episode.
    const auto episodeReward = [&](std::optional<std::string_view> episode) {
        JSONObject reward = grant("crystals", 50, "ZovorozevEvent");
        if (episode) {
            reward.get<JSONObject>("data").set("sourceId", *episode);
        }
        return reward;
    };
    const std::string episode = tables.readArrayString("episodeEvents").at(0);
    // Two of the four rewards below pay 50 each: the first for the named episode and the one that
    // names no episode. The repeat for the same episode and the unknown episode make the two
    // errors.
    crystals += 50 + 50;
    EXPECT_EQ(coreOf(client.update({episodeReward(episode), episodeReward(episode),
                                    episodeReward("no-such-episode"), episodeReward({})}))
                  .getInt("crystals"),
              crystals);
    EXPECT_EQ(takeErrors().size(), 2u);

    // A period later, a limited source pays again as often.
    const int prize = tables.get<JSONObject>("amounts")
                          .get<JSONObject>("FreeVideoPrize")
                          .readArrayInt("coins")
                          .front();
    Clock::advance(
        tables.get<JSONObject>("limits").get<JSONObject>("FreeVideoPrize").getLong("everyMs"));
    // The source used up its period's limit in the big batch. After the clock has moved by one
    // period, one of these two grants is paid and the other refused, so the count began again and
    // the limit did not go away.
    EXPECT_EQ(coreOf(client.update({grant("coins", prize, "FreeVideoPrize"),
                                    grant("coins", prize, "FreeVideoPrize")}))
                  .getInt("coins"),
              coins + prize);
    EXPECT_EQ(takeErrors().size(), 1u);

    // The payback is a share of the crystals spent since the last one, which the server counts.
    const auto spend = [](int amount) {
        return parcel("economics.crystals.use-crystals", {{"crystals", amount}});
    };
    const auto payback = [&](int amount) {
        return grant("crystals", amount, "CrystalsPayBackEvent");
    };
    crystals -= 200;
    // 150 + 50 crystals were spent, and a tenth of 200 is 20. A claim of 21 is therefore refused
    // and 20 is paid. Paying it starts the count again, so even 1 more is refused until something
    // else is spent.
    EXPECT_EQ(coreOf(client.update({spend(150), spend(50), payback(21), payback(20), payback(1)}))
                  .getInt("crystals"),
              crystals + 20);
    EXPECT_EQ(takeErrors().size(), 2u);
}

namespace {

JSONObject playerOf(const JSONObject& reply) {
    return reply.get<JSONObject>("data").get<JSONObject>("player");
}

// Energy lies in the merge data of the record, not beside the coins and crystals in its core data.
int energyOf(const JSONObject& reply) {
    return playerOf(reply)
        .get<JSONObject>("mergeData")
        .get<JSONObject>("energyInfo")
        .getInt("energy");
}

/// A save of the energy as the game sends it, or as an older game did, naming no grants.
JSONObject saveEnergy(int energy, bool grantsNamed = true) {
    JSONObject data{{"energyInfo", JSONObject{{"energy", energy}}}};
    if (grantsNamed) {
        data.set("grantsNamed", true);
    }
    return parcel("merge.energy.save", data);
}

// A parcel that names where the energy came from. It does not change the balance by itself; it
// raises the bound up to which the next save is believed.
JSONObject grantEnergy(int energy, std::string_view source, std::string_view id) {
    return parcel("merge.energy.grant", {{"energy", energy}, {"source", source}, {"sourceId", id}});
}

} // namespace

TEST_P(ServerTest, ASavedEnergyIsWhatTheTimerAndTheNamedGrantsAllow) {
    const JSONObject table = server::Settings::eventRewards().get<JSONObject>("energy");
    const std::int64_t every = table.getLong("refillEveryMs");
    // The game's maximum and the extras that the game sets itself, which the server does not keep.
    const int most = table.getInt("most") + table.getInt("goldPassExtra") +
                     server::remoteAmount(client.settings, server::RemoteAmount::VipExtraEnergy);
    // What payments bring: a Gold pass, and the weekend sale's energy.
    client.logIn("en-1");
    // Both balances come while the server still takes cheats, in place of payments, since the
    // strict server that follows would refuse them.
    client.update(
        {parcel("economics.balances.add", {{"currency", "battlePassGold"}, {"amount", 1}}),
         parcel("economics.balances.add", {{"currency", "saleBonusInAppEnergy"}, {"amount", 40}})});
    refuseCheats();
    client.logIn("en-1");

    // A new record may have refilled to the maximum. Spent, it refills a unit each period of the
    // server's clock, from a little before the full balance was saved.
    EXPECT_EQ(energyOf(client.update({saveEnergy(most + 1)})), most);
    // The clock stands still between the two saves, yet 2 of the 50 units are allowed: the refill
    // is counted from somewhat before the save. The spend down to 0 itself is taken as it is,
    // since a save may lower the energy freely.
    EXPECT_EQ(energyOf(client.update({saveEnergy(0), saveEnergy(50)})), 2);
    Clock::advance(10 * every);
    // Ten periods later the balance may be 2 + 10 = 12. The second save in the same delivery gains
    // nothing, because the first has used up what the timer had brought.
    EXPECT_EQ(energyOf(client.update({saveEnergy(50), saveEnergy(50)})), 12);

    // Each named grant of its source's amount raises the next save's bound; a repeated parcel
    // counts once.
    const JSONObject item = grantEnergy(5, "MergePickFromBoard", "energy-item:1");
    // The order matters within this list. The paid refill needs its 20 crystals spent before it,
    // the Gold pass and the sale's energy need their balances taken first, and the first refill is
    // free just once.
    const std::vector<JSONObject> honest = {
        item,
        item,
        grantEnergy(100, "EnergyPopUp", "energy-refill"), // the lesson's, free
        parcel("economics.crystals.use-crystals", {{"crystals", 20}}),
        grantEnergy(100, "EnergyPopUp", "energy-refill"), // for its price
        // Two series of two videos: the record is twenty minutes old, and a series waits fifteen.
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(150, "EnergyLottery", ""),
        grantEnergy(200, "ChristmasEvent", ""),
        // The Gold pass taken fills the energy up.
        parcel("economics.balances.subtract", {{"currency", "battlePassGold"}, {"amount", 1}}),
        grantEnergy(most, "BattlePass", "energy_refill"),
        grantEnergy(100, "BattlePass",
                    fmt::format("battle-pass-season-pass-9-{}:daily",
                                CivilTime::utc(Clock::nowMs()).year - 1)),
        // The weekend sale's energy, spent and turned into energy.
        parcel("economics.balances.subtract",
               {{"currency", "saleBonusInAppEnergy"}, {"amount", 40}}),
        grantEnergy(40, "WeekendSaleEvent", ""),
    };
    // The sum of the honest grants. The item stands in the batch twice but is the same parcel, so
    // its 5 count once; the videos are two series of two, 30 each.
    const int granted = 5 + 100 + 100 + 4 * 30 + 150 + 200 + most + 100 + 40;
    const std::vector<JSONObject> forged = {
        grantEnergy(6, "MergePickFromBoard", "energy-item:1"),
        grantEnergy(8, "MergePickFromBoard", "coins-item:2"), // pays coins
        grantEnergy(101, "EnergyPopUp", "energy-refill"),
        grantEnergy(100, "EnergyPopUp", "energy-refill"), // nothing paid for it
        grantEnergy(31, "EnergyPopUp", "energy.rewarded_video"),
        grantEnergy(30, "EnergyPopUp", "energy.rewarded_video"), // a third series too soon
        grantEnergy(151, "EnergyLottery", ""),
        grantEnergy(most, "BattlePass", "energy_refill"), // its one Gold pass is taken
        grantEnergy(most, "Vip", "energy_refill"),        // no subscription runs
        grantEnergy(7, "BattlePass", ""),
        grantEnergy(1, "WeekendSaleEvent", ""), // its bonus is spent
        grantEnergy(10, "NoSuchSource", ""),
        parcel("merge.energy.grant", {{"energy", 10}}),
        parcel("merge.energy.grant", {{"energy", -10}, {"source", "EnergyLottery"}}),
    };
    // The refused grants come after the honest ones, so that the free refill, the Gold pass, the
    // video series and the sale's energy are already used when they are claimed again.
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    // Asks for far more than can be allowed, so the balance that comes back is the bound itself
    // and a wrong grant would show in it at once.
    batch.push_back(saveEnergy(1'000'000));
    // The 12 units held before and all that was granted since. A grant that was refused must not
    // have raised the bound in part.
    EXPECT_EQ(energyOf(client.update(batch)), 12 + granted);
    EXPECT_EQ(takeErrors().size(), forged.size());
    // Those grants are spent with the save: the next one has the timer only, which rests above
    // the maximum.
    EXPECT_EQ(energyOf(client.update({saveEnergy(1'000'000)})), 12 + granted);

    // Thirty days away: whatever the timer and the grants of the queue brought lands whole, and
    // once only.
    EXPECT_EQ(energyOf(client.update({saveEnergy(0)})), 0);
    Clock::advance(30LL * 24 * 60 * 60 * 1000);
    // The last save asks for one unit more than the one before it and gets nothing. What remains
    // is the full maximum, which thirty days of refilling have reached, and the 15 units granted
    // after the save of 20.
    EXPECT_EQ(energyOf(client.update({grantEnergy(40, "EnergyLottery", ""), saveEnergy(20),
                                      grantEnergy(15, "EnergyLottery", ""), saveEnergy(most + 15),
                                      saveEnergy(most + 16)})),
              most + 15);
}

TEST_P(ServerTest, AnOlderGamesEnergyIsTakenOnceAsItStandsAndThenByTheTimer) {
    client.logIn("en-1");
    const std::string id = playerOf(client.update({saveEnergy(10)})).get<std::string>("id");
    // As an older server kept the record: its energy, and no count of its own.
    backend.reset();
    {
        // The session and the storage live in this inner scope, so both are closed before the next
        // server opens the same store.
        server::Storage storage(store.isPostgres() ? store.url()
                                                   : folder.path() + "/server.sqlite");
        server::Session session(storage);
        JSONObject record = session.lockPlayer(id).value();
        // Without this entry the record looks as if the server had never counted the player's
        // rewards, which is the state that the first save below has to cope with.
        record.remove("rewardLedger");
        session.savePlayer(id, record, record.ToString());
        session.commit();
    }
    refuseCheats();
    client.logIn("en-1");
    // Its queue may hold what a long absence brought, with grants that it did not name.
    EXPECT_EQ(energyOf(client.update({saveEnergy(900, false)})), 900);
    // The first save has started the server's own count. The same claim of 900, still without
    // named grants, is now held to the 2 units of the timer, just as for a record that had the
    // count from the beginning.
    EXPECT_EQ(energyOf(client.update({saveEnergy(0, false), saveEnergy(900, false)})), 2);
}

TEST_P(ServerTest, TicketsComeOnlyFromTheSourcesThatPayThem) {
    // Without a source neither "source" nor "sourceId" is sent, as in the queue of an older game.
    // An empty source would be something else: a name that the server does not know.
    const auto grant = [](int tickets, std::optional<std::string_view> source,
                          std::string_view id = {}) {
        JSONObject data{{"currency", "tickets"}, {"amount", tickets}};
        if (source) {
            data.set("source", *source);
            data.set("sourceId", id);
        }
        return parcel("economics.balances.add", data);
    };
    const auto ticketsOf = [](const JSONObject& reply) {
        return server::balanceOf(playerOf(reply), "tickets");
    };
    refuseCheats();
    client.logIn("tk-1");
    const std::vector<JSONObject> honest = {
        grant(3, "MergePickFromBoard", "zovorozev-event-coins-item:1"),
        grant(120, "BoardTask", "task.zodidavid-iveda.0.4"), grant(500, "ZovorozevEvent"),
        grant(500, "ZovorozevEvent"), // the sale's packs are bought as often as the player likes
    };
    const std::vector<JSONObject> forged = {
        grant(4, "MergePickFromBoard", "zovorozev-event-coins-item:1"),
        grant(121, "BoardTask", "task.zodidavid-iveda.0.4"),
        grant(501, "ZovorozevEvent"),
        grant(1'000, "NoSuchSource"),
        grant(server::UNNAMED_TICKETS + 1, std::nullopt), // more than an older game's queue holds
        parcel("economics.balances.cheats-add", {{"currency", "tickets"}, {"amount", 1'000}}),
    };
    std::vector<JSONObject> batch = honest;
    batch.insert(batch.end(), forged.begin(), forged.end());
    // 3 of the item, 120 of the board's task and twice 500 of the event. The event's packs have no
    // limit, so the second one is paid and not taken for a repeat.
    EXPECT_EQ(ticketsOf(client.update(batch)), 3 + 120 + 500 + 500);
    EXPECT_EQ(takeErrors().size(), forged.size());
    // An older game's unnamed tickets, up to the allowance over the player's life.
    EXPECT_EQ(ticketsOf(client.update(
                  {grant(server::UNNAMED_TICKETS, std::nullopt), grant(1, std::nullopt)})),
              3 + 120 + 500 + 500 + server::UNNAMED_TICKETS);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_P(ServerTest, ASeasonPaysEachStageOnceADailyPrizeOnceADayAndATrainOrderOnce) {
    const auto grant = [](std::string_view currency, int amount, std::string_view source,
                          std::string_view id) {
        return parcel(currency == "coins" ? "economics.coins.add-coins"
                                          : "economics.crystals.add-crystals",
                      {{currency, amount}, {"source", source}, {"sourceId", id}});
    };
    const auto coreOf = [](const JSONObject& reply) {
        return playerOf(reply).get<JSONObject>("coreData");
    };
    // Last year's last season has begun, whatever the day.
    const std::int64_t now = Clock::nowMs();
    // The ninth season of the year before has begun whatever day the clock shows, so the test
    // needs no fixed date. Its id ends in the year, which is how the server tells it from this
    // year's ninth season.
    const std::string season =
        fmt::format("battle-pass-season-pass-9-{}", CivilTime::utc(now).year - 1);
    const std::int64_t start = server::seasonStartMs(season, now).value();
    // Puts the season in front of the reward, as in "battle-pass-season-pass-9-2025:daily". The
    // server pays by the pair, so a stage of one season does not use up the same stage of another.
    const auto reward = [&](std::string_view what) { return fmt::format("{}:{}", season, what); };
    refuseCheats();
    client.logIn("sp-1");

    // A stage has a free and a gold reward, which are paid apart from each other. The grand prize
    // may come again, while a stage and a train order are settled by their id once.
    std::vector<JSONObject> honest = {
        grant("coins", 25, "BattlePass", reward("stage.0.free")),
        grant("crystals", 25, "BattlePass", reward("stage.0.gold")),
        grant("coins", 50, "BattlePass", reward("milestone.2")),
        grant("coins", 25, "BattlePass", reward("grand")),
        grant("coins", 25, "BattlePass", reward("grand")), // again after more merges
        grant("coins", 100, "TrainShipments", "order-1"),
        grant("coins", 100, "TrainShipments", "order-2"),
    };
    // Only the coins are added up: the free stage, the milestone, the grand prize twice and two
    // train orders, 325 in all. The gold stage pays crystals and is checked on its own.
    int coins = 25 + 50 + 25 + 25 + 100 + 100;
    // A daily prize for each day of the season so far, the first one's included.
    const std::int64_t days = (now - start) / (24LL * 60 * 60 * 1000) + 1;
    for (std::int64_t day = 0; day < days; ++day) {
        // The claims name no day and look all alike, so the server has to count them against the
        // days since the season's start. This is also why one more than the days can be refused at
        // the end of the batch.
        honest.push_back(grant("coins", 25, "BattlePass", reward("daily")));
        coins += 25;
    }
    const std::vector<JSONObject> forged = {
        grant("coins", 25, "BattlePass", reward("daily")),        // one more than the days
        grant("coins", 25, "BattlePass", reward("stage.0.free")), // paid already
        grant("coins", 25, "BattlePass", reward("stage.9999.free")),
        grant("coins", 25, "BattlePass", reward("stage.1.silver")),
        grant("coins", 25, "BattlePass", reward("stage.00.free")), // stage 0 by another name
        grant("coins", 25, "BattlePass", "battle-pass-season-pass-1-1999:stage.1.free"),
        grant("coins", 25, "BattlePass", "stage.1.free"),
        grant("coins", 999, "BattlePass", reward("stage.1.free")), // not a reward of the pass
        grant("coins", 100, "TrainShipments", "order-1"),          // paid already
    };
    std::vector<JSONObject> batch = honest;
    // Appended after the honest grants, because three of them fail just because the daily prizes,
    // the stage and the order were paid before.
    batch.insert(batch.end(), forged.begin(), forged.end());
    EXPECT_EQ(coreOf(client.update(batch)).getInt("coins"), coins);
    // A new player's 25 crystals and the 25 of the gold stage. The empty delivery just fetches the
    // record again.
    EXPECT_EQ(coreOf(client.update({})).getInt("crystals"), 25 + 25);
    EXPECT_EQ(takeErrors().size(), forged.size());

    // The next day brings one more daily prize.
    Clock::advance(24LL * 60 * 60 * 1000);
    // The new day allows one prize, so the first claim is paid and the second refused. Unclaimed
    // days do not matter here, as the batch above took all of them.
    EXPECT_EQ(coreOf(client.update({grant("coins", 25, "BattlePass", reward("daily")),
                                    grant("coins", 25, "BattlePass", reward("daily"))}))
                  .getInt("coins"),
              coins + 25);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_P(ServerTest, ADecorIsBoughtAtThePriceOfTheServersTable) {
    const auto buy = [](std::string_view world, int task, int serverId) {
        return parcel("world.tasks.buy-new-decor",
                      {{"worldId", world}, {"taskId", task}, {"serverId", serverId}});
    };
    // The first variant of each way to pay, as content/story/ has them.
    struct Decor {
        // Says in which world and for which task the variant is sold, and for how much. The price
        // is left at 0 for the tour's gift, whose price the test does not use.
        std::string world;
        int task = 0;
        int serverId = 0;
        int price = 0;
    };
    std::map<int, Decor> firstOfMode;
    for (const auto& [world, tasks] : server::Settings::mapTasks()) {
        for (const JSONObject& task : tasks.as<std::vector<JSONObject>>()) {
            for (const JSONObject& price : task.get<std::vector<JSONObject>>("pdp")) {
                // try_emplace keeps the entry that is already there, so the first variant found
                // for each way to pay stays and later ones are passed over.
                firstOfMode.try_emplace(
                    price.getInt("pm"),
                    Decor{world, task.getInt("ti"), price.getInt("se"), price.getInt("pr")});
            }
        }
    }
    constexpr int CRYSTALS = 4;
    constexpr int COINS = 6;
    constexpr int STEPPED_VIDEO = 7;
    // at() throws when the story's content has no variant for this way to pay, which fails the
    // test here and not in a misleading place further down.
    const Decor crystals = firstOfMode.at(CRYSTALS);
    const Decor coins = firstOfMode.at(COINS);
    const Decor videos = firstOfMode.at(STEPPED_VIDEO);
    // The purchase is paid from the 25 crystals that a new player has.
    ASSERT_LE(crystals.price, 25);
    ASSERT_GT(videos.price, 0);
    // Looks for the task in the player's worlds and for the variant among those bought there. A
    // world or a task that the record does not hold counts as not bought.
    const auto boughtOf = [](const JSONObject& reply, const Decor& decor) {
        for (const JSONObject& world : reply.get<JSONObject>("data")
                                           .get<JSONObject>("player")
                                           .get<JSONObject>("worlds")
                                           .get<std::vector<JSONObject>>("worldsList")) {
            for (const JSONObject& task : world.get<std::vector<JSONObject>>("tasks")) {
                if (world.getString("worldId") == decor.world &&
                    task.getInt("taskId") == decor.task) {
                    return std::ranges::count(task.readArrayInt("boughtDecors"), decor.serverId) >
                           0;
                }
            }
        }
        return false;
    };
    // Adds to the steps done towards the variant that is paid for by videos. Their number plays
    // the part of the price.
    const auto addSteps = [&](int steps) {
        return parcel("world.tasks.add-decor-purchase-steps", {{"worldId", videos.world},
                                                               {"taskId", videos.task},
                                                               {"serverId", videos.serverId},
                                                               {"stepsCount", steps}});
    };

    client.logIn("mb-1");
    // A variant that does not exist, worlds that do not exist, one of them shaped like a path
    // because the name comes from the client, a price in coins that the player does not have, and
    // a variant whose videos have not been watched.
    const std::vector<JSONObject> refused = {
        buy(crystals.world, crystals.task, 999),
        buy("no-such-episode", 1, 11),
        buy("../config", 1, 11),
        buy(coins.world, coins.task, coins.serverId), // no coins yet
        buy(videos.world, videos.task, videos.serverId),
    };
    std::vector<JSONObject> batch = refused;
    // The game sends its own spend after the purchase, and it is not taken twice.
    batch.push_back(buy(crystals.world, crystals.task, crystals.serverId));
    batch.push_back(parcel("economics.crystals.use-crystals", {{"crystals", crystals.price}}));
    // The same purchase was refused earlier in this batch. With all its steps delivered first it
    // goes through, so the refusal left nothing behind that would block it.
    batch.push_back(addSteps(videos.price));
    batch.push_back(buy(videos.world, videos.task, videos.serverId));
    const JSONObject reply = client.update(batch);
    EXPECT_EQ(takeErrors().size(), refused.size());
    EXPECT_EQ(reply.get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25 - crystals.price);
    EXPECT_TRUE(boughtOf(reply, crystals));
    EXPECT_TRUE(boughtOf(reply, videos));
    EXPECT_FALSE(boughtOf(reply, coins));

    // A forged purchase without its spend still pays the price.
    const JSONObject paid =
        client.update({addCoins(coins.price + 1), buy(coins.world, coins.task, coins.serverId)});
    // The player had no coins, got the price and 1 more, and sent no spend of its own. The 1 that
    // is left shows that the purchase itself took the price.
    EXPECT_EQ(coinsOf(paid), 1);
    EXPECT_TRUE(boughtOf(paid, coins));

    // The avatar's tour gives one paid variant away, until the tour is over.
    const auto gift =
        client.settings.purchaseRules.get<std::vector<JSONObject>>("lessonDecors").at(0);
    const Decor lessons{gift.getString("worldId", ""), gift.getInt("taskId"),
                        gift.getInt("serverId")};
    // The player has not finished the tutorial that the gift belongs to, so the variant is given
    // and the crystals are the same afterwards as before.
    const JSONObject given = client.update({buy(lessons.world, lessons.task, lessons.serverId)});
    EXPECT_TRUE(boughtOf(given, lessons));
    EXPECT_EQ(given.get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25 - crystals.price);
    Client after{backend->url()};
    after.logIn("mb-2");
    const JSONObject finished{{"finishedTutorials", std::vector{gift.getString("tutorialId", "")}}};
    const JSONObject charged =
        after.update({parcel("economics.crystals.use-crystals", {{"crystals", 25}}),
                      parcel("merge.tutorial.save", {{"tutorialStatuses", finished}}),
                      buy(lessons.world, lessons.task, lessons.serverId)});
    EXPECT_FALSE(boughtOf(charged, lessons));
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_P(ServerTest, NobodyReachesAPlayerWithoutItsSecrets) {
    // The id carries a piece of SQL. If it were pasted into a statement, the table would be lost
    // or the log-in would fail, and the checks below would notice either.
    const std::string device = "mb-1'); DROP TABLE players; --";
    client.logIn(device);
    client.update({addCoins(10)});

    Client stranger{backend->url()};
    // The same device with a wrong key is turned away, and the client has no token afterwards that
    // an update would accept.
    EXPECT_FALSE(stranger.logIn(device, "a guessed key").getBool("success"));
    EXPECT_FALSE(stranger.update().getBool("success"));
    stranger.logIn("mb-2");
    EXPECT_EQ(coinsOf(stranger.update({addCoins(1)})), 1);
    // The other player's coin must not have reached this one, and the refused log-in must not have
    // stopped its token.
    EXPECT_EQ(coinsOf(client.update()), 10);

    const std::string stored = store.everything();
    EXPECT_TRUE(Strings::contains(stored, "coreData")) << "the store was not read";
    // Neither the access token nor the device's id may stand in the store as the client sends it.
    // The check above makes sure that the text really holds the records, as a search through
    // nothing would also find nothing.
    EXPECT_FALSE(Strings::contains(stored, client.token));
    EXPECT_FALSE(Strings::contains(stored, device));
}

TEST_P(ServerTest, TheGamesOwnServerGivesItsOnlyPlayerToTheIdThatReplacedALostOne) {
    // There is no player yet, so there is nothing to give away.
    EXPECT_FALSE(backend->giveOnlyPlayerTo("mb-new"));
    client.logIn("mb-lost");
    client.update({addCoins(10)});
    EXPECT_TRUE(backend->giveOnlyPlayerTo("mb-new"));
    // The player belongs to this id by now, so a second call has nothing left to do and says so.
    EXPECT_FALSE(backend->giveOnlyPlayerTo("mb-new"));
    Client replaced{backend->url()};
    EXPECT_EQ(coinsOf(replaced.logIn("mb-new")), 10);

    Client other{backend->url()};
    other.logIn("mb-other");
    // With a second player in the store there is no longer an only one, and the server must not
    // guess. The third id gets a new player with 0 coins when it logs in, not the 10 of the first.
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
    // The tablet has a player of its own by now, so the merge has to name the one to keep, which
    // is the phone's. The tablet's next log-in then opens that player and gives it a token for it.
    EXPECT_TRUE(tablet.merge("tablet", tablet.socialLogIn("sn-1"), idOf(phone.logIn("phone"))));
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
    // The account that the server made up carries the same token as one signed here with the
    // server's secret, so the helper's signature is a fair copy of the real one for the rest of
    // the test.
    EXPECT_EQ(client.socialLogIn(account.getString("userId", ""))["token"], account["token"]);

    const std::string first = idOf(client.logIn("phone"));
    client.update({addCoins(30)});
    // Neither the user's own id nor some other text serves as a token. Both are refused before
    // anything is linked, so the correct attempt below is still the first link.
    EXPECT_FALSE(client.merge("phone", client.socialLogIn("sn-1", "sn-1")));
    EXPECT_FALSE(client.merge("phone", client.socialLogIn("sn-1", "forged")));

    const auto linked = client.merge("phone", client.socialLogIn("sn-1"));
    ASSERT_TRUE(linked);
    // True means settled. The account had no player yet, so it is linked to this device's player
    // and there is nothing to choose.
    EXPECT_TRUE(linked->getBool("merge"));
    const auto profile =
        client.update().get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>(
            "profile");
    EXPECT_EQ(profile.get<std::string>("photo"), "/social/test-account.png");
    // Linking again what is linked already gives the same answer, so a client that lost the first
    // reply can simply repeat the request.
    EXPECT_EQ(client.merge("phone", client.socialLogIn("sn-1"))->getBool("merge"), true);

    // A second device with the same account sees both records and chooses.
    Client tablet{backend->url()};
    const std::string second = idOf(tablet.logIn("tablet"));
    const auto choice = tablet.merge("tablet", tablet.socialLogIn("sn-1"));
    ASSERT_TRUE(choice);
    // False means that the choice is still open. Both players are described, the device's own as
    // the current one and the account's as the previous one, and nothing has been merged yet.
    EXPECT_FALSE(choice->getBool("merge"));
    EXPECT_EQ(choice->get<JSONObject>("currentPlayer").get<std::string>("playerId"), second);
    const auto previous = choice->get<JSONObject>("previousPlayer");
    EXPECT_EQ(previous.get<std::string>("playerId"), first);
    EXPECT_EQ(previous.getInt("coins"), 30);
    EXPECT_EQ(previous.getInt("level"), 1);

    // The preferred id must be one of the two players on offer. The correct merge that follows
    // shows that the refusal left both as they were.
    EXPECT_FALSE(tablet.merge("tablet", tablet.socialLogIn("sn-1"), "somebody else"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto merged = tablet.merge("tablet", tablet.socialLogIn("sn-1"), first);
        ASSERT_TRUE(merged) << "a hard merge that is done already answers the same";
        EXPECT_TRUE(merged->getBool("merge"));
        EXPECT_EQ(merged->get<std::string>("mergedPlayerId"), first);
    }
    // From the next log-in on the tablet opens the phone's player with its 30 coins, and the phone
    // still opens the same one.
    EXPECT_EQ(idOf(tablet.logIn("tablet")), first);
    EXPECT_EQ(coinsOf(tablet.update()), 30);
    EXPECT_EQ(idOf(client.logIn("phone")), first);
}

TEST_P(ServerTest, AnInvitationIsCountedOnceOnBothPlayersAndOnlyByTheServer) {
    const auto playerOf = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<JSONObject>("player");
    };
    using server::balanceOf;
    const auto apply = [](const Client& who, const std::string& code) {
        const auto reply = who.post("/api/apply-invite/", {{"inviteCode", code}});
        return reply.get<JSONObject>("data").getBool("processed");
    };
    const std::string code = playerOf(client.logIn("inviter")).get<std::string>("displayId");
    Client newcomer{backend->url()};
    const std::string own = playerOf(newcomer.logIn("newcomer")).get<std::string>("displayId");

    // Neither a player's own code nor one that belongs to nobody counts as an invitation. Both
    // refusals must leave the player free to use a real code afterwards.
    EXPECT_FALSE(apply(newcomer, own));
    EXPECT_FALSE(apply(newcomer, "100000000"));
    // The inviter's count is read before the invitation, and must not stay as it was read.
    client.update();
    EXPECT_TRUE(apply(newcomer, code));
    // A player can be invited once, so the same code is not processed a second time.
    EXPECT_FALSE(apply(newcomer, code));

    const JSONObject invited = playerOf(newcomer.update());
    EXPECT_EQ(invited.get<JSONObject>("coreData").get<std::string>("invitedBy"), code);
    const JSONArray friends = newcomer.post("/api/friends/get-friends/", {})
                                  .get<JSONObject>("data")
                                  .get<JSONObject>("friendsList")
                                  .get<JSONArray>("gameFriends");
    ASSERT_EQ(friends.Count(), 1) << "the two are friends from the invitation on";
    EXPECT_EQ(balanceOf(invited, "referred.bonus"), 1);
    const auto addBalance = [](const char* id) {
        return parcel("economics.balances.add", {{"currency", id}, {"amount", 3}});
    };
    const JSONObject inviter =
        playerOf(client.update({addBalance("invited.count"), addBalance("referred.bonus")}));
    // The game adds to these counts as well, but the server keeps them itself. The inviter's count
    // stays at the 1 that the server wrote, not 4, and the bonus that belongs to the newcomer
    // stays at 0.
    EXPECT_EQ(balanceOf(inviter, "invited.count"), 1);
    EXPECT_EQ(balanceOf(inviter, "referred.bonus"), 0);
    EXPECT_EQ(takeErrors().size(), 2u) << "both of the game's own counts were skipped";

    // Each reward as the game grants it: the newcomer's once, the inviter's once a friend.
    const auto reward = [](std::string_view source, int crystals) {
        return parcel("economics.crystals.add-crystals",
                      {{"crystals", crystals}, {"source", source}});
    };
    const auto crystalsOf = [&](const JSONObject& reply) {
        return playerOf(reply).get<JSONObject>("coreData").getInt("crystals");
    };
    const JSONObject spendBonus =
        parcel("economics.balances.subtract", {{"currency", "referred.bonus"}, {"amount", 1}});
    // 26 is not the reward's amount and is refused, 25 is paid, and the last 25 is refused because
    // the bonus is used up. The spend in between is the game's own and must pass without an error.
    EXPECT_EQ(crystalsOf(newcomer.update({reward("AcceptInvite", 26), reward("AcceptInvite", 25),
                                          spendBonus, reward("AcceptInvite", 25)})),
              25 + 25);
    const JSONObject counted =
        parcel("economics.balances.add", {{"currency", "invite.rewards"}, {"amount", 1}});
    // One friend was invited, so one reward of 40 is paid. Twice the amount in one grant is
    // refused, and so is a second grant after the first has been counted.
    EXPECT_EQ(crystalsOf(client.update({reward("FriendInvite", 80), reward("FriendInvite", 40),
                                        counted, reward("FriendInvite", 40)})),
              25 + 40);
    Client stranger{backend->url()};
    stranger.logIn("stranger");
    EXPECT_EQ(crystalsOf(stranger.update({reward("AcceptInvite", 25)})), 25);
    // Two refusals for the newcomer, two for the inviter, and one for the stranger, who was never
    // invited and keeps the 25 crystals of a new player.
    EXPECT_EQ(takeErrors().size(), 5u);
}

TEST_P(ServerTest, FriendsAreMadeOnlyByTheServerBothWaysAndUpToTheLimit) {
    const auto dataOf = [](const JSONObject& reply) { return reply.get<JSONObject>("data"); };
    // Asks for all the lists and gives the ids in the one that is named, such as "gameFriends" for
    // friends already made or "randomFriends" for players who are offered.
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
    // A player must not be offered to himself, even though his own request makes him one of those
    // seen most recently.
    EXPECT_EQ(std::ranges::count(offered, me), 0);

    // Nobody and nothing unknown can be asked; a request needs a recipient who exists.
    EXPECT_FALSE(send(client, "nobody", "friend-request"));
    EXPECT_FALSE(send(client, them, "give-me-crystals"));
    EXPECT_FALSE(send(client, me, "ask-energy"));

    // A real player's request waits for the answer, which makes both friends.
    EXPECT_TRUE(send(client, them, "friend-request"));
    const JSONArray requests =
        dataOf(other.post("/api/friends/get-requests/", {})).get<JSONArray>("requests");
    ASSERT_EQ(requests.Count(), 1);
    const JSONObject request = requests[0].as<JSONObject>();
    EXPECT_EQ(request.get<std::string>("fromId"), me);
    // The sender knows the request too but may not accept it on the other's behalf. The refusal
    // has to leave it open, as the recipient confirms it right after this.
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
    // Friendship goes both ways at once: the confirmation by one side puts each player into the
    // other's list.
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
    // All thirty requests answer with success, those past the limit as well, but just fifteen
    // become friends. The earlier friend was removed above, so the bots fill all the places.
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
    // The sender of the plea tries to close it. The parcel must not touch a request that was made
    // to somebody else, so the recipient still finds it.
    other.update({parcel("social.requests.close-request", {{"requestId", plea}})});
    EXPECT_EQ(requestsTo(client).Count(), 1);
    client.update({parcel("social.requests.close-request", {{"requestId", plea}})});
    EXPECT_EQ(requestsTo(client).Count(), 0);
    std::ignore = takeErrors();
}

TEST_P(ServerTest, TheProfileActionsChangeWhatOthersSee) {
    client.logIn("mb-1");
    const auto profileAfter = [this](JSONObject action) {
        const auto reply = client.update({action});
        return reply.get<JSONObject>("data").get<JSONObject>("player").get<JSONObject>("profile");
    };
    auto profile = profileAfter(parcel("social.change-avatar", {{"avatar", 7}}));
    EXPECT_EQ(profile.getInt("avatar"), 7);
    profile =
        profileAfter(parcel("social.change-avatar", {{"avatar", 7}, {"customAvatar", "zoriv"}}));
    EXPECT_EQ(profile.get<std::string>("customAvatar"), "zoriv");
    // A number below the range is replaced by the first portrait. The parcel names no portrait of
    // the player's own making either, so the one set before is cleared and does not go on covering
    // the new choice.
    profile = profileAfter(parcel("social.change-avatar", {{"avatar", -3}}));
    EXPECT_EQ(profile.getInt("avatar"), 1);
    EXPECT_EQ(profile.get<std::string>("customAvatar"), "");
    profile =
        profileAfter(parcel("social.change-nickname", {{"nick", "Rada"}, {"petName", "Puff"}}));
    EXPECT_EQ(profile.get<std::string>("nickname"), "Rada");
    EXPECT_EQ(profile.get<std::string>("petName"), "Puff");
    // A negative stroke becomes 0 in the same way, so others are not shown a value outside the
    // game's range.
    EXPECT_EQ(profileAfter(parcel("social.change-stroke", {{"stroke", -1}})).getInt("stroke"), 0);
    EXPECT_EQ(profileAfter(parcel("social.change-stroke", {{"stroke", 1}})).getInt("stroke"), 1);
}

TEST_P(ServerTest, AnOutdatedGameIsToldToUpdateAndChangesNothing) {
    // Changes the version first and then logs in with the correct key, so the version is the one
    // thing that can get the log-in refused.
    const auto logInWith = [this](const std::string& version, std::vector<JSONObject> parcels) {
        client.version = version;
        return client.logIn("mb-1", client.settings.key("deviceIdKey"), parcels)
            .get<JSONObject>("data");
    };
    logInWith("1.00.001", {});
    // This setting belongs to the whole process, not to one server. It must be cleared again
    // before the test ends, or the log-ins of later tests, which send an older version, would be
    // turned away.
    server::GameVersions::setOldestAllowed("1.2");
    // The parts of a version are compared as numbers: 1.1.9 lies below 1.2, while 1.10 further
    // down lies above it, although it would come first as text. A log-in without a version counts
    // as outdated too.
    for (const std::string version : {"1.00.001", "1.1.9", ""}) {
        const JSONObject refused = logInWith(version, {addCoins(5)});
        EXPECT_TRUE(refused.getBool("forceUpdate")) << version;
        EXPECT_FALSE(refused.hasKey("player"));
    }
    const JSONObject player = logInWith("1.10", {addCoins(1)}).get<JSONObject>("player");
    server::GameVersions::setOldestAllowed("");
    // Two launches: the first log-in and the one with 1.10. The three refused ones raised no
    // count, and their parcels of 5 coins were not applied.
    EXPECT_EQ(player.getInt("launch"), 2);
    EXPECT_EQ(player.get<JSONObject>("coreData").getInt("coins"), 1);
}

TEST_P(ServerTest, GarbageGetsAnErrorAndChangesNothing) {
    client.logIn("mb-1");
    const JSONObject before = client.update({addCoins(3)});
    // Encrypted with the right password but not zipped, so it fails one step later than the other
    // two bodies do.
    const std::string notZipped = Crypto::encode("{}", client.password("7"));
    for (const std::string& body : {std::string(), std::string("%%%"), notZipped}) {
        EXPECT_TRUE(client.postRaw("/api/reset-progress/", body, "7").hasKey("error")) << body;
    }
    EXPECT_TRUE(client.post("/api/elsewhere/", {}).hasKey("error"));
    // A body of five million characters is refused for its size. The client's update after this
    // shows that the server still answers.
    EXPECT_FALSE(
        client.postRaw("/api/update-me/", std::string(5'000'000, 'A'), "8").getBool("success"));
    // Compares the whole record with the one from before, so any side effect of the failed
    // requests would show, not just a changed balance.
    EXPECT_EQ(client.update(), before);
    takeErrors();
}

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
        // Each thread has its own copy of the client, since logging in changes the token. The
        // threads are joined when the vector goes at the end of the test, before the fixture stops
        // the server that they talk to.
        players.emplace_back([i, own = client, deliver]() mutable {
            own.logIn("mb-" + std::to_string(i));
            deliver(own, {addCoins(i)});
            deliver(own, {addCoins(i), addCoins(i)});
            const JSONObject last = deliver(own);
            ASSERT_TRUE(last.getBool("success")) << "mb-" << i << " had no answer";
            // One parcel of i coins and then two more make 3 * i. A repeated delivery that counted
            // twice would give more, a lost one less, and coins credited to the wrong player would
            // upset two totals.
            EXPECT_EQ(coinsOf(last), 3 * i) << "mb-" << i;
        });
    }
}

TEST_P(ServerTest, OnlyTheStoresOwnReceiptPaysAndTheGameHoldsNoKeyToSignOne) {
    EXPECT_FALSE(client.settings.config.hasKey("storeReceiptKey"));
    const JSONObject pack =
        client.settings.priceList.get<JSONArray>("payments")[0].as<JSONObject>();
    const std::string productId = pack.get<std::string>("productId");
    const int crystals = pack.get<JSONObject>("benefit").getInt("crystals");
    ASSERT_GT(crystals, 0);

    client.logIn("mb-1");
    // Asks the server to open a payment with the benefit from the price list. The id that comes
    // back is what the receipt has to carry, which ties the store's charge to this one payment.
    const auto createPayment = [&] {
        const JSONObject request{{"gameProductId", productId},
                                 {"storeProductId", productId},
                                 {"benefit", pack["benefit"]}};
        return client.post("/api/create-payment/", {{"paymentRequest", request}})
            .get<JSONObject>("data")
            .get<JSONObject>("paymentInfo")
            .get<std::string>("transactionId");
    };
    const auto isPaid = [&](const std::string& proof) {
        return client.post("/api/payment-status/", {{"transactionId", proof}})
            .get<JSONObject>("data")
            .getBool("paid");
    };
    // Builds a proof in the store's form: a prefix, the Base64 of an HMAC-SHA256 over the
    // purchase, and the purchase itself as text. The signature covers the exact characters of that
    // text, so the same string must be signed and sent.
    const auto selfMade = [&](const std::string& paymentId, const std::string& key) {
        const std::string purchase = JSONObject{
            {"orderId", Guid::random()},
            {"productId", productId},
            {"developerPayload",
             paymentId}}.ToString();
        unsigned char digest[32];
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(purchase.data()), purchase.size(), digest,
             nullptr);
        return "google2::" + Base64::encode({reinterpret_cast<char*>(digest), 32}) +
               "::" + purchase;
    };

    const std::string paymentId = createPayment();
    // Tries every text value in the game's configuration as the signing key. If the store's key
    // were ever shipped to the game under some other name, one of these receipts would be
    // accepted.
    for (const auto& [name, key] : client.settings.config) {
        if (const std::string* text = key.text()) {
            EXPECT_FALSE(isPaid(selfMade(paymentId, *text))) << *text;
        }
    }
    // None of the attempts above may have credited anything, even if it was answered as unpaid.
    EXPECT_EQ(client.update()
                  .get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25);

    // The store's home charges nothing, and only for a player of this server.
    const auto charge = [&](const std::string& token) {
        return httplib::Client(client.url)
            .Post("/store/charge/", {{"Authorization", "Bearer " + token}},
                  JSONObject{{"productId", productId}, {"payload", paymentId}}.ToString(),
                  "application/json");
    };
    // No token at all, and a real token with a letter put before it. The answer must be 401 and
    // must not contain a signature, for that alone would be enough to claim the payment.
    for (const std::string& stranger : {std::string(), std::string("x") + client.token}) {
        const auto refused = charge(stranger);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_EQ(refused->body.find("signature"), std::string::npos);
    }
    const auto charged = charge(client.token);
    ASSERT_TRUE(charged && charged->status == 200);
    const JSONObject receipt(charged->body);
    const std::string proof = "google2::" + receipt.get<std::string>("signature") +
                              "::" + receipt.get<std::string>("purchase");
    EXPECT_TRUE(isPaid(proof));
    // The same proof is reported twice, as after a lost answer, and both times the payment is
    // called paid. The check below then shows that the crystals were credited just once.
    EXPECT_TRUE(isPaid(proof));
    EXPECT_EQ(client.update()
                  .get<JSONObject>("data")
                  .get<JSONObject>("player")
                  .get<JSONObject>("coreData")
                  .getInt("crystals"),
              25 + crystals);
}

TEST_P(ServerTest, AFashionBundleTakesTwoOfItsOwnChestsAndTheGrantCountsIt) {
    const JSONObject rule = client.settings.purchaseRules.get<JSONObject>("buildBundle");
    // The chests that may be chosen for this variation, read from the rule itself, so the test
    // goes on working when the offer is changed.
    const JSONArray offered =
        rule.get<JSONObject>("chests").get<JSONArray>("royal_bundle_a").getArray(0).value();
    // A chest as offered, or one with a raised amount when more is given. The item is cloned
    // first, so that setting its fields does not reach into the settings that it comes from.
    const auto chest = [&](int index, int more = 0) {
        JSONObject item = offered.getObject(index).value().clone();
        item.set("a", item.getInt("a") + more);
        item.set("tableId", "main");
        return item;
    };
    const JSONObject p5 = *server::findIn(client.settings.priceList.get<JSONArray>("payments"),
                                          "productId", JSONType("p_5"));
    const JSONObject listed =
        server::findIn(p5.get<JSONArray>("extraBenefits"), "productId", JSONType("royal_bundle_a"))
            ->get<JSONObject>("benefit");
    // Takes the benefit as it is listed and replaces the chests in it. What the server refuses
    // below is therefore refused for the choice of chests and for nothing else.
    const auto create = [&](std::vector<JSONObject> chests) {
        JSONObject benefit = listed.clone();
        JSONArray items;
        for (const JSONObject& item : chests) {
            items.Add(item);
        }
        benefit.set("mergeItems", items);
        const JSONObject request{{"gameProductId", "p_5"},
                                 {"storeProductId", "p_5"},
                                 {"variationId", "royal_bundle_a"},
                                 {"benefit", benefit}};
        return client.post("/api/create-payment/", {{"paymentRequest", request}});
    };

    client.logIn("mb-1");
    JSONObject unknown = chest(0);
    unknown.set("m", "chest-gift-kitchenware-creator:0");
    // Too few chests, a chest with a changed amount, one that is not on offer, and too many. None
    // of them may open a payment.
    for (const std::vector<JSONObject>& refused :
         {std::vector{chest(0)}, std::vector{chest(0), chest(1, 1)}, std::vector{chest(0), unknown},
          std::vector{chest(0), chest(1), chest(2)}}) {
        EXPECT_TRUE(create(refused).hasKey("error")) << refused.size();
    }
    // The same chest twice is a valid choice: two are required, but they need not differ.
    const std::string paymentId = create({chest(1), chest(1)})
                                      .get<JSONObject>("data")
                                      .get<JSONObject>("paymentInfo")
                                      .get<std::string>("transactionId");
    const auto charged =
        httplib::Client(client.url)
            .Post("/store/charge/", {{"Authorization", "Bearer " + client.token}},
                  JSONObject{{"productId", "p_5"}, {"payload", paymentId}}.ToString(),
                  "application/json");
    ASSERT_TRUE(charged && charged->status == 200);
    const JSONObject receipt(charged->body);
    const std::string proof = "google2::" + receipt.get<std::string>("signature") +
                              "::" + receipt.get<std::string>("purchase");
    for (int i = 0; i < 2; ++i) {
        client.post("/api/payment-status/", {{"transactionId", proof}});
    }
    const JSONObject player = client.update().get<JSONObject>("data").get<JSONObject>("player");
    // The proof was reported twice but the bundle is counted once. The name of the balance comes
    // from the rule that the server applies.
    EXPECT_EQ(server::balanceOf(player, rule.getString("countBalance", "")), 1);
}

TEST_P(ServerTest, ASubscriptionNeedsTheStoresSignatureAndServesOnePlayerOnce) {
    // Reports the same store order each time, signed with the given key, and gives the end of the
    // subscription that the player then has, or 0 when none runs.
    const auto report = [this](const std::string& key) {
        const std::string order = R"({"orderId":"1","productId":"subscriptionvip30"})";
        unsigned char digest[32];
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(order.data()), order.size(), digest, nullptr);
        const std::string signature = Base64::encode({reinterpret_cast<char*>(digest), 32});
        client.post("/api/store-subscription/",
                    {{"transactionId", "google2::" + signature + "::" + order}});
        const auto player = client.update().get<JSONObject>("data").get<JSONObject>("player");
        const auto active = player.get<JSONObject>("coreData").get<JSONArray>("subscriptions");
        return active[0].as<JSONObject>().getLong("validUntil");
    };
    const std::string storeKey = client.settings.secret("storeReceiptKey");
    // Thirty days of 86,400,000 milliseconds each, counted from the time at which the test's clock
    // starts.
    const std::int64_t inAMonth = START_TIME + 30 * 86'400'000LL;

    client.logIn("mb-1");
    EXPECT_EQ(report("forged"), 0);
    EXPECT_EQ(report(storeKey), inAMonth);
    Clock::advance(60'000);
    // The order is reported again a minute later and the end stays the same. Had the repeat been
    // taken as a new purchase, or counted from the present moment, it would lie later.
    EXPECT_EQ(report(storeKey), inAMonth);
    client.logIn("mb-2");
    // The order is valid and correctly signed, but it already serves the first player, so the
    // second gets nothing from it.
    EXPECT_EQ(report(storeKey), 0);
}

TEST_P(ServerTest, OnePlayersRequestsAtOnceCountEachParcelOnce) {
    client.logIn("mb-1");
    const std::vector<JSONObject> shared = {addCoins(1), addCoins(2), addCoins(4)};
    std::vector<std::jthread> senders;
    for (int i = 0; i < 12; ++i) {
        // A client resends its whole queue, with what it added since.
        senders.emplace_back([&, i, own = client] {
            // Every sender has the same three parcels and adds one of its own, then delivers the
            // whole queue twice. The shared parcels thus arrive 24 times and each private one
            // twice.
            std::vector<JSONObject> queue = shared;
            queue.push_back(addCoins(100 * (i + 1)));
            own.update(queue);
            own.update(queue);
        });
    }
    // Clearing the vector joins the threads, so all deliveries have been answered before the total
    // is read.
    senders.clear();
    // The shared parcels count 1 + 2 + 4 = 7 once. The private ones are 100, 200 and so on to
    // 1200, which is 100 times the sum of 1 to 12, or 7,800, so 7,807 in all.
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
        // This thread is joined at the end of each round, before the queue grows again. Both
        // servers therefore read the same unchanged queue at the same time, and all the earlier
        // parcels are offered to them once more.
        std::jthread first([&] { client.update(queue); });
        other.update(queue);
    }
    // Twenty parcels of one coin. Each was delivered to both servers, the first of them forty
    // times in all, and each must have been applied once.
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
        // The requests take turns, odd ones to the first server and even ones to the second, so
        // each server's own last record is out of date whenever it is asked.
        Client& asked = coins % 2 == 0 ? other : client;
        EXPECT_EQ(coinsOf(asked.update({addCoins(1)})), coins);
    }
    // A record written into the database from outside is seen as well.
    store.open()->execute("UPDATE player_revisions SET record = replace(record, '\"coins\":6', "
                          "'\"coins\":50') WHERE revision = (SELECT MAX(revision) FROM "
                          "player_revisions)");
    // The sixth coin went through this same server, which may still hold the record that it wrote
    // then. 50 + 1 shows that it noticed the changed row, while its own record would have given 7.
    EXPECT_EQ(coinsOf(other.update({addCoins(1)})), 51);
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
    // The five parcels of 10 coins and the unconfirmed one. No time has passed yet, so each is
    // still remembered.
    EXPECT_EQ(seenCount(), "6");

    // Kept while a slower attempt might still arrive, and for as long as the client sends it.
    Clock::advance(server::PlayerStore::PARCEL_KEPT_MS + 1);
    // 50 + 1 from before and 100 new ones. The unconfirmed parcel is sent again after the period
    // is over and must still be recognized, or the total would be 152.
    EXPECT_EQ(coinsOf(client.update({unconfirmed, addCoins(100)})), 151);
    // The five old parcels are forgotten. The one just sent again stays, as the client evidently
    // still has it in its queue, and the new one is added.
    EXPECT_EQ(seenCount(), "2");
    EXPECT_EQ(coinsOf(client.update({unconfirmed})), 151);
}

TEST_P(ServerTest, OneDevicesDeliveriesForgetNoParcelThatAnotherMaySendAgain) {
    Client tablet = linkedTablet(client);

    // The phone never hears the answer, and is away while the tablet plays on.
    const JSONObject unanswered = addCoins(5);
    client.update({unanswered});
    // Each round moves the clock past the period after which a device's old parcels may go. The
    // tablet's deliveries may clean up after the tablet, but not after the phone, which has not
    // been heard from.
    for (int i = 0; i < 3; ++i) {
        Clock::advance(server::PlayerStore::PARCEL_KEPT_MS + 1);
        tablet.update({addCoins(1)});
    }
    // 5 + 3 = 8. If the tablet's deliveries had made the server forget the phone's parcel, it
    // would count again here and give 13.
    EXPECT_EQ(coinsOf(client.update({unanswered})), 8);

    // A device that is never heard of again is forgotten in the end.
    const auto seenCount = [this] {
        return store.open()->queryOne("SELECT COUNT(*) FROM seen_parcels").value();
    };
    Clock::advance(server::PlayerStore::PARCEL_KEPT_FOR_ANY_MS + 1);
    tablet.update({addCoins(1)});
    // After the longer period the phone's parcels go as well, and so do the tablet's old ones.
    // What is left is the parcel delivered just now.
    EXPECT_EQ(seenCount(), "1");
}

TEST_P(ServerTest, EachDeviceKeepsItsOwnTokensSoAnothersLogInsNeverStopThem) {
    const Client tablet = linkedTablet(client);
    // Copied before the log-ins below, so it keeps the token that they are going to push out.
    const Client phonesOldest = client;
    // Makes sure that the first server has seen this token while it was valid. That server has to
    // drop it later, even if another one handled the log-ins.
    EXPECT_TRUE(phonesOldest.update().getBool("success"));
    // On PostgreSQL the log-ins may reach another server: one that has seen a token stops it all
    // the same.
    std::optional<server::LocalServer> other;
    if (store.isPostgres()) {
        other.emplace(options());
        client.url = other->url();
    }
    for (int i = 0; i < 8; ++i) {
        client.logIn("phone");
    }
    // The eight log-ins belong to the phone, and the tablet plays the same player with a token of
    // its own. If the number of tokens were limited for each player and not for each device, the
    // tablet would be logged out here.
    EXPECT_TRUE(tablet.update().getBool("success"));
    EXPECT_TRUE(client.update().getBool("success"));
    // A device's own log-ins still stop its oldest tokens.
    EXPECT_FALSE(phonesOldest.update().getBool("success"));
}

TEST_P(ServerTest, WhatAFailedRequestChangedInPlaceIsNeverSeen) {
    backend.reset();
    server::Storage storage(store.isPostgres() ? store.url() : folder.path() + "/server.sqlite");
    // Reads through the same storage and not a new one. A storage may keep a record in memory, and
    // a change that was made to that copy without a commit is just what would show up here.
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
        // Changes the record that the session handed out, but neither saves nor commits it. The
        // session then ends with the scope, as it would when a request throws halfway.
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
    // Holds the player and has an insert that is not yet committed, so whoever asks for the player
    // now must wait.
    std::optional<server::Session> holder(storage);
    holder->lockPlayer("p1");
    holder->change(INVITE, {"p3", "p1"});
    std::jthread reader([&] {
        server::Session session(storage);
        const server::Database::Value p1[] = {"p1"};
        const server::Database::Value p9[] = {"p9"};
        // Both reads use the same statement and differ in their value alone, so an answer must be
        // matched to the statement and its values together.
        session.readAhead(COUNT, p1);
        session.readAhead(COUNT, p9);
        session.lockPlayer("p1");
        // Both the committed invitation and the one that the holder committed while this session
        // was waiting. A read carried out at the moment it was asked for would have given 1.
        EXPECT_EQ(session.queryOne(COUNT, {"p1"}), "2");
        EXPECT_EQ(session.queryOne(COUNT, {"p9"}), "0");
        {
            // Adds a third invitation from another session while the first goes on. An answer read
            // ahead is used up by the first question, so the next one must give 3; if it were
            // handed out twice, it would still say 2.
            server::Session other(storage);
            other.change(INVITE, {"p4", "p1"});
            other.commit();
        }
        // Asked again, the statement is read again.
        EXPECT_EQ(session.queryOne(COUNT, {"p1"}), "3");
    });
    // Gives the reader time to reach the hold and wait there. A reader that comes later finds the
    // insert committed all the same, so a slow machine makes the test weaker but does not make it
    // fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder->commit();
    // The reader was declared last and is therefore joined before the holder would be destroyed.
    // The holder is ended by hand here, so that the reader does not wait for a session that
    // outlasts it.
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
    // Notes the ids as one request would and tells how many of them were new. Without a commit
    // everything that the session did is dropped, in memory as well as in the rows, and the same
    // ids must count as new the next time.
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
    // The first attempt did not commit, so both ids are still unknown.
    EXPECT_EQ(countFresh({"a", "b"}), 2u);
    EXPECT_EQ(countFresh({"a", "b", "c"}), 1u);
    // A new storage remembers nothing, so from here on the ids must come from the rows. The old
    // one is closed before the new one opens, as emplace() destroys it first.
    storage.emplace(location);
    // "a" and "c" were committed before the restart, and just "d" is new.
    EXPECT_EQ(countFresh({"a", "c", "d"}), 1u);

    // Sent again, an id stays; the rest of the device's go after a while.
    Clock::advance(server::PlayerStore::PARCEL_KEPT_MS + 1);
    // "d" is sent again and so it stays, while "a", "b" and "c" have passed their time and are
    // forgotten by this request.
    EXPECT_EQ(countFresh({"d"}), 0u);
    EXPECT_EQ(countFresh({"a", "d"}), 1u);
    storage.emplace(location);
    EXPECT_EQ(countFresh({"b", "d"}), 1u);
    // "d" was kept throughout, and "a" and "b" came back as new ones after they had been
    // forgotten. "c" was not sent again, which leaves three rows.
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
    // Every fifth session fails on purpose: it also inserts -1, which is in the table from the
    // start, and the primary key refuses a second one. Its own number must then be missing too.
    const auto isFailing = [](std::int64_t n) { return n % 5 == 0; };
    std::atomic<int> failures = 0;
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < THREADS; ++thread) {
            threads.emplace_back([&, thread] {
                for (std::int64_t n = thread * EACH; n < (thread + 1) * EACH; ++n) {
                    // A session of its own for each number, so that many small commits meet. The
                    // statements are kept until the commit, which is why the error is expected
                    // there and not from change().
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
    // Starts with the row that was there before. The threads are joined by now, since their vector
    // ended with the scope above.
    std::vector<server::Database::Row> expected = {{"-1"}};
    for (std::int64_t n = 0; n < THREADS * EACH; ++n) {
        if (!isFailing(n)) {
            expected.push_back({std::to_string(n)});
        }
    }
    // Of the numbers from 0 to 319, 64 can be divided by 5. A higher count would mean that a
    // failing session had taken one that commits at the same time down with it.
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
    // The second statement repeats the number of the first and breaks the primary key. The third
    // would be fine by itself and is there to show that nothing runs after a failure.
    const server::Database::Statement failing[] = {{INSERT, one}, {INSERT, one}, {INSERT, two}};
    {
        // Ends without a commit, so the first insert is undone as well. Later in the test the
        // number 1 can be inserted again, which proves it.
        const server::Transaction transaction(*database);
        EXPECT_THROW(database->executeAll(failing), server::DatabaseError);
        EXPECT_TRUE(database->isUsable());
    }
    // The commit travels as the last statement of the batch, while the transaction was begun by a
    // call before it. Both ways of framing a transaction must work with the same connection, even
    // after an error.
    const server::Database::Statement passing[] = {{INSERT, two}, {"COMMIT", {}}};
    database->executeScript("BEGIN");
    database->executeAll(passing);
    // A batch that begins a transaction gives the rows of its last statement.
    const server::Database::Statement reading[] = {{"BEGIN", {}}, {"SELECT n FROM batch", {}}};
    // Only 2 is in the table, as the failed batch left neither its 1 nor its 2 behind. The
    // transaction that this batch began is still open and goes on below.
    EXPECT_EQ(database->queryAll(reading), std::vector<server::Database::Row>{{"2"}});
    // And each statement's rows, when asked for all.
    const server::Database::Statement each[] = {
        {INSERT, one}, {"SELECT n FROM batch ORDER BY n", {}}, {"SELECT COUNT(*) FROM batch", {}}};
    // One list for each statement, in their order: an insert gives no rows, the second statement
    // both numbers and the third their count. All of it is undone by the rollback.
    EXPECT_EQ(database->queryEach(each),
              (std::vector<std::vector<server::Database::Row>>{{}, {{"1"}, {"2"}}, {{"2"}}}));
    database->executeScript("ROLLBACK");
}

// A revision goes into the row of the one two before it, written over where that is known to be
// there and added where it may not be.
TEST_P(ServerTest, EverySaveLandsWhereTheRevisionTwoBeforeItIsMissing) {
    backend.reset();
    server::Storage storage(store.isPostgres() ? store.url() : folder.path() + "/server.sqlite");
    // Saves as a request does: hold the player, save the whole record, commit. On the first call
    // there is no such player yet, and the hold's empty answer is not used.
    const auto save = [&](int coins) {
        server::Session session(storage);
        session.lockPlayer("p1");
        const JSONObject record{{"id", "p1"}, {"coins", coins}};
        session.savePlayer("p1", record, record.ToString());
        session.commit();
    };
    // Reads without holding the player, and from the same storage that saved.
    const auto coinsStored = [&] {
        server::Session session(storage);
        return session.peekPlayer("p1").value().getInt("coins");
    };
    save(1);
    save(2);
    // As a record moved into these rows with no revision before it was left: its latest alone.
    store.open()->execute("DELETE FROM player_revisions WHERE player = 'p1' AND revision = 1");
    // The third save would go over the row of the first revision, which has just been removed. An
    // update alone would change no row and lose the save without an error, so it has to be added.
    for (int coins = 3; coins <= 6; ++coins) {
        save(coins);
        EXPECT_EQ(coinsStored(), coins);
    }
    // Six saves leave two rows, since each revision takes the place of the one two before it: 3
    // over 1, 4 over 2, 5 over 3 and 6 over 4.
    EXPECT_EQ(store.open()->query("SELECT revision FROM player_revisions ORDER BY revision"),
              (std::vector<server::Database::Row>{{"5"}, {"6"}}));
    // The row that the next goes over, taken away outside the server.
    store.open()->execute("DELETE FROM player_revisions WHERE player = 'p1' AND revision = 5");
    // Revision 7 belongs in the row of 5, which is gone again, this time while the storage is
    // running and has every reason to expect it. The next save goes over 6, which is still there.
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
        // The storage is opened and closed again around each piece of work. With a lasting one, a
        // record in memory could hide the damage done to the row.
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
    // Takes two pieces of SQL: the condition that picks the revisions and the expression that
    // becomes their record. This lets a test cut the stored bytes short as well as replace them.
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
    // The second record cannot be read, so the player goes back to the first, one save behind but
    // whole.
    EXPECT_EQ(coins(), 1);
    // What is saved over a damaged record keeps the good revision as the one before it.
    save(3);
    damage(latest, "'not a record'");
    // The third save took the place of the damaged second record and not of the good first one.
    // With the third damaged too, the first is still there to fall back to.
    EXPECT_EQ(coins(), 1);
    save(4);
    save(5);
    // Undamaged, the latest record is used. This check keeps the fallback from passing simply
    // because it is taken every time.
    EXPECT_EQ(coins(), 5);
    damage(latest, "'{\"id\": \"p1\", \"coi'");
    EXPECT_EQ(coins(), 4);

    damage("> 0", "'[]'");
    // "[]" is valid JSON but no player's record, and this time both revisions hold it. With
    // nothing to fall back to, an error is the right answer; a new empty player would be saved
    // over what is left.
    EXPECT_THROW(coins(), server::DatabaseError);
}

TEST(ServerStorage, AnOlderFileIsMigratedAndANewerOneRefused) {
    const TemporaryDataFolder folder;
    const std::string token = "a token of the first server";
    {
        // Lays out the tables as the first server had them, without any version. The inner scope
        // closes the connection before the server opens the file.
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
        // Set by hand without a log-in: a token that was issued before the migration must go on
        // working.
        client.token = token;
        JSONObject seen = oldGamesCoins(40);
        seen.set("id", "0f8fad5b-d9cb-469f-a165-70867728950e");
        // The record starts at 5 coins. The parcel of 40 carries an id that the old file lists as
        // seen and is skipped, and the 2 new coins make 7.
        EXPECT_EQ(coinsOf(client.update({seen, oldGamesCoins(2)})), 7);
    }
    server::Database::open(folder.path() + "/server.sqlite")
        ->execute("UPDATE schema_version SET version = 1000");
    // A file whose version lies above this server's own is refused with an error and not opened as
    // if it were known, since nothing here can tell what a newer server changed in it.
    EXPECT_THROW(server::LocalServer{folder.path()}, server::DatabaseError);
}

TEST(ServerStorage, AFileThatKeptBothRevisionsInThePlayersRowKeepsEveryPlayer) {
    const TemporaryDataFolder folder;
    const std::string file = folder.path() + "/server.sqlite";
    // A temporary that creates the file in its present form and is closed at the end of this line.
    // The script below then turns it back into the older form.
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
    // Both players come through the migration with their latest record, including the one that had
    // no earlier record to bring along.
    EXPECT_EQ(coins("p1"), 5);
    EXPECT_EQ(coins("p2"), 7);
    {
        server::Session session(storage);
        // Spoils just the latest revision of the first player. The answer after it shows that the
        // older record was carried over as a revision of its own, and that it comes before the
        // latest one in the count.
        session.change("UPDATE player_revisions SET record = 'x' WHERE player = 'p1' AND "
                       "revision = (SELECT MAX(revision) FROM player_revisions WHERE player = "
                       "'p1')");
        session.commit();
    }
    EXPECT_EQ(coins("p1"), 4);
    {
        server::Session session(storage);
        // The second player came with one revision alone. Holding, saving and reading it again
        // shows that the first save after the migration does not depend on an older row.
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
    // Plays as an ordinary client on a server that keeps a copy. The server ends with this call,
    // so the file is closed before anything is damaged.
    const auto playAndCopy = [&](int coins) {
        const server::LocalServer backend(options);
        Client client{backend.url()};
        client.logIn("mb-1");
        client.update({oldGamesCoins(coins)});
    };
    const auto coinsAfter = [&](Outcome expected) {
        // Starting the server is what checks the file and, if need be, puts the copy in its place.
        // The result is then read straight from the file's latest revision, not through a log-in,
        // which would make a new player where there is none.
        const server::LocalServer backend(options);
        EXPECT_EQ(backend.recovered().outcome, expected);
        const auto rows = server::Database::open(file)->query(
            "SELECT record FROM player_revisions ORDER BY revision DESC LIMIT 1", {});
        // -1 stands for a store without any record, so that it cannot be confused with a player
        // who has no coins.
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
        // SQLite keeps recent changes in these files next to the database. Left in place, they
        // could be applied to the damaged file, and the test would no longer know what the server
        // finds.
        for (const char* side : {"-wal", "-shm"}) {
            Files::remove(file + side);
        }
        damage();
        EXPECT_EQ(coinsAfter(Outcome::BackToCopy), played) << name;
    }
    // The damaged files are put aside under names of their own. The second name shows that a later
    // one does not overwrite the first.
    EXPECT_TRUE(Files::exists(file + ".damaged"));
    EXPECT_TRUE(Files::exists(file + ".damaged-2"));

    // With the copy damaged as well there is nothing to go back to. The server starts with an
    // empty store and reports that, and no record is found.
    Files::write(server::SqliteDatabase::copyPath(file), "A damaged copy.");
    Files::write(file, "A damaged file.");
    EXPECT_EQ(coinsAfter(Outcome::StartedAnew), -1);
}

namespace {

/// A connection to the server from one of this computer's loopback addresses; -1 if none.
int connectFrom(const std::string& source, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 for the bind, which lets the system choose one. Afterwards the same
    // structure is filled again with the server's address and port for the connection.
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, source.c_str(), &address.sin_addr);
    // Binding to a chosen source address is what makes one computer look like several clients. If
    // the address or the connection is not to be had, the socket is closed here; otherwise it is
    // the caller's to close.
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, server::LocalServer::LOOPBACK, &address.sin_addr);
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

/// Connections that send their headers at once and then their body a byte a second, from five
/// addresses, each opened again as soon as the server shuts it.
class SlowClients {
public:
    static constexpr int ADDRESSES = 5;

    // All slots start at -1, which means not connected. The thread starts in the body, when the
    // fields that it uses already exist.
    SlowClients(int port, int count) : port_(port), sockets_(count, -1) {
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    }

    ~SlowClients() {
        // The thread works on the sockets without a lock, so it has to be stopped and joined
        // before they are closed here.
        thread_.request_stop();
        thread_.join();
        for (const int socket : sockets_) {
            if (socket >= 0) {
                close(socket);
            }
        }
    }

    // The counts are atomic because the test reads them while the thread is still at work. The
    // sockets themselves belong to the thread alone until it is joined.
    int open() const { return open_; }
    int shut() const { return shut_; }

private:
    std::string addressOf(std::size_t slot) const {
        // Spreads the slots evenly over five loopback addresses. Slot 7, for example, gets 2 + 7 %
        // 5 = 4 as its last number, and 300 slots put 60 connections on each address.
        return fmt::format("127.0.0.{}", 2 + slot % ADDRESSES);
    }

    void reopen(std::size_t slot) {
        // Counts as shut only if there was a connection to lose. A slot whose last attempt to
        // connect failed comes here too and must not raise the number.
        if (sockets_[slot] >= 0) {
            close(sockets_[slot]);
            ++shut_;
        }
        sockets_[slot] = connectFrom(addressOf(slot), port_);
        // Promises a body of a million bytes, which at one byte a second would take more than
        // eleven days. The server therefore has to decide by itself when to give up.
        constexpr std::string_view HEAD = "POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: "
                                          "1\r\nContent-Length: 1000000\r\n\r\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error. Without it the signal
        // would end the whole test program.
        if (sockets_[slot] >= 0 && ::send(sockets_[slot], HEAD.data(), HEAD.size(), MSG_NOSIGNAL) !=
                                       static_cast<ssize_t>(HEAD.size())) {
            close(sockets_[slot]);
            sockets_[slot] = -1;
        }
    }

    void run(std::stop_token stop) {
        for (std::size_t slot = 0; slot < sockets_.size(); ++slot) {
            reopen(slot);
        }
        auto nextByte = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            std::vector<pollfd> polled;
            for (const int socket : sockets_) {
                // A slot without a connection goes in as well, so that the places match those of
                // the sockets. poll() passes over negative descriptors and reports nothing for
                // them.
                polled.push_back({.fd = socket, .events = POLLIN});
            }
            // Waits 50 milliseconds at most, so a stop and the next byte are noticed soon even
            // when no connection changes.
            poll(polled.data(), polled.size(), 50);
            const bool isByteDue = std::chrono::steady_clock::now() >= nextByte;
            if (isByteDue) {
                // Counted from the moment the last byte was due and not from now, so delays in the
                // loop do not add up and slow the pace.
                nextByte += std::chrono::seconds(1);
            }
            int open = 0;
            for (std::size_t slot = 0; slot < sockets_.size(); ++slot) {
                char byte = 'A';
                // A half-sent request has no answer to expect, so anything to read on the
                // connection, its end included, means that the server has given up on it. A failed
                // send says the same, and a slot without a connection is simply tried again.
                const bool isShut =
                    sockets_[slot] < 0 || (polled[slot].revents & (POLLIN | POLLHUP | POLLERR)) ||
                    (isByteDue && ::send(sockets_[slot], &byte, 1, MSG_NOSIGNAL) != 1);
                if (isShut) {
                    reopen(slot);
                }
                open += sockets_[slot] >= 0;
            }
            // Published once a round, when all slots have been counted, so the test does not read
            // a number that is still growing.
            open_ = open;
        }
    }

    const int port_;
    std::vector<int> sockets_;
    std::atomic<int> open_ = 0;
    std::atomic<int> shut_ = 0;
    // Declared last, so that the fields above exist before the thread can run and still exist when
    // it ends.
    std::jthread thread_;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(ServerHttp, SlowClientsFromFiveAddressesLeaveHonestLogInsAndDeliveriesServed) {
    const TemporaryDataFolder folder;
    // As few threads as a small server has: the slow connections must hold none of them.
    const server::LocalServer backend(server::LocalServer::Options{
        .dataFolder = folder.path(), .threads = 8, .acceptsCheats = true});
    // A first log-in before the slow connections arrive, so that what a server does just once is
    // not measured with the honest clients.
    Client{backend.url()}.logIn("mb-warm");
    const SlowClients slow(backend.port(), 300);
    // Leaves the slow clients time to connect and send their headers, so that the first honest
    // client already meets them.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    double slowest = 0;
    int fewestSlowOpen = 300;
    for (int i = 1; i <= 20; ++i) {
        // Keeps the lowest number seen over all rounds. The result counts only if the server was
        // under this load the whole time, which is checked at the end.
        fewestSlowOpen = std::min(fewestSlowOpen, slow.open());
        const auto start = std::chrono::steady_clock::now();
        Client honest{backend.url()};
        honest.logIn(fmt::format("mb-honest-{}", i));
        const int coins = coinsOf(honest.update({addCoins(i)}));
        const double seconds = secondsSince(start);
        EXPECT_EQ(coins, i);
        // Served while starved would mean failing or taking the slow ones' whole grace; the time an
        // honest client takes beside them is the benchmarks' to measure.
        EXPECT_LT(seconds, 5.0) << "log-in and delivery " << i;
        slowest = std::max(slowest, seconds);
        // The pauses alone stretch the test to 20 * 250 milliseconds, five seconds, enough for the
        // server to shut slow connections while honest clients are being served.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Allows ten of the 300 to be missing at any moment, as some are always being opened again
    // after the server has shut them.
    EXPECT_GE(fewestSlowOpen, 290);
    // A byte a second is cut once its headers' grace is over, however often it comes again.
    EXPECT_GE(slow.shut(), 300);
    std::printf("20 log-ins and deliveries beside at least %d slow connections from %d addresses "
                "(%d shut meanwhile): the slowest took %.0f ms\n",
                fewestSlowOpen, SlowClients::ADDRESSES, slow.shut(), 1000 * slowest);
}

TEST(ServerHttp, PlainHttpIsServedOnThisComputersAddressesAlone) {
    const TemporaryDataFolder folder;
    // What starting a server without a certificate on the host says: nothing when it serves.
    const auto refusalOn = [&](const char* host) -> std::string {
        // The server starts in its constructor, so a refusal comes as an exception, whose text is
        // handed back. One that does start is stopped again at the end of this block, before the
        // next host is tried.
        try {
            const server::LocalServer backend(
                server::LocalServer::Options{.dataFolder = folder.path(), .host = host});
            return "";
        } catch (const std::runtime_error& error) {
            return error.what();
        }
    };
    // The whole 127 range belongs to this computer, so an unusual address in it is served like the
    // common one. An empty text means that the server started.
    EXPECT_EQ(refusalOn("127.0.0.1"), "");
    EXPECT_EQ(refusalOn("127.3.2.1"), "");
    // A name that merely starts as a loopback address may resolve to any computer: it is refused
    // before anything is looked up.
    for (const char* host : {"127.evil.example", "127.0.0.1.example", "0.0.0.0"}) {
        EXPECT_THAT(refusalOn(host), testing::HasSubstr("takes a certificate")) << host;
    }
}

/// An answer read whole from the connection, which stays open.
std::string answerFrom(int socket) {
    std::string answer;
    char chunk[65536];
    // Reads until the head is complete and the body has the announced length. As the connection
    // stays open, waiting for its end would block; an error or an early end leaves the loop with
    // what has come so far.
    for (ssize_t size = 0; (size = recv(socket, chunk, sizeof chunk, 0)) > 0;) {
        answer.append(chunk, size);
        const std::size_t headEnd = answer.find("\r\n\r\n");
        const std::size_t length = answer.find("Content-Length: ");
        // 4 is the length of the blank line after the head and 16 that of "Content-Length: ". The
        // number is read up to the line's end, where std::stoul stops by itself.
        if (headEnd != std::string::npos && length != std::string::npos &&
            answer.size() >= headEnd + 4 + std::stoul(answer.substr(length + 16))) {
            break;
        }
    }
    return answer;
}

/// The answer to the request, sent whole on the connection.
std::string answerOver(int socket, std::string_view request) {
    // A request that goes out in part would leave the server waiting, and the read after it would
    // hang or mislead, so the full length is checked.
    EXPECT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL),
              ssize_t(request.size()));
    return answerFrom(socket);
}

TEST(ServerHttp, ARequestThatKeepsArrivingOverSixSecondsIsAnswered) {
    const TemporaryDataFolder folder;
    const server::LocalServer backend(
        server::LocalServer::Options{.dataFolder = folder.path(), .acceptsCheats = true});
    Client client{backend.url()};
    client.logIn("mb-1");
    std::vector<JSONObject> parcels;
    for (int i = 0; i < 1000; ++i) {
        // A thousand parcels make the body long enough to be cut into many pieces, and their sum
        // shows later that no piece was lost.
        parcels.push_back(addCoins(1));
    }
    const std::string requestId = Guid::random().toString();
    const std::string text =
        JSONObject{{"data", JSONObject{{"pendingActions", parcels}}}}.ToString();
    // The helpers of the client send a request in one go, so this one is put together by hand: the
    // same id goes into the password and into the header, and the length is that of the encrypted
    // body.
    const std::string body =
        Crypto::encode(GzipCompression::Zip(text).value(), client.password(requestId));
    const std::string head = fmt::format(
        "POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: {}\r\nAuthorization: Bearer "
        "{}\r\nContent-Length: {}\r\n\r\n",
        requestId, client.token, body.size());

    const int socket = connectFrom("127.0.0.1", backend.port());
    ASSERT_GE(socket, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(::send(socket, head.data(), head.size(), MSG_NOSIGNAL), ssize_t(head.size()));
    // 60 pieces with a pause of 100 milliseconds before each take at least 6 seconds. Unlike the
    // slow clients, this one makes steady progress and must not be cut off.
    constexpr int PIECES = 60;
    for (int piece = 0; piece < PIECES; ++piece) {
        // Each piece starts where the one before it ended, whatever the rounding. With 100 bytes
        // the first pieces would be 0 to 1 and 1 to 3, and the last 98 to 100, so nothing is
        // skipped or sent twice.
        const std::size_t from = body.size() * piece / PIECES;
        const std::size_t to = body.size() * (piece + 1) / PIECES;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(::send(socket, body.data() + from, to - from, MSG_NOSIGNAL), ssize_t(to - from))
            << "cut after " << from << " of " << body.size() << " bytes";
    }
    const double sending = secondsSince(start);
    const std::string answer = answerFrom(socket);
    // And then, idle, the connection is closed soon.
    const timeval patience{.tv_sec = 5};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char more = 0;
    EXPECT_EQ(recv(socket, &more, 1, 0), 0);
    close(socket);
    ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
    const auto zipped = Crypto::decodeToBytes(answer.substr(answer.find("\r\n\r\n") + 4),
                                              client.password(requestId));
    ASSERT_TRUE(zipped);
    // One coin for each of the thousand parcels, so the whole body arrived and was applied.
    EXPECT_EQ(coinsOf(JSONObject(GzipCompression::Unzip(*zipped).value())), 1000);
    std::printf("a request of %zu bytes sent over %.1f s was answered\n", body.size() + head.size(),
                sending);
}

// The game's own requests are read and answered apart from the HTTP library's router, and any
// other header sends one through the router: both answers are the same but for their content.
TEST(ServerHttp, AGamesPlainRequestIsAnsweredAsTheRouterAnswersIt) {
    const TemporaryDataFolder folder;
    const server::LocalServer backend(
        server::LocalServer::Options{.dataFolder = folder.path(), .acceptsCheats = true});
    Client client{backend.url()};
    client.logIn("plain-1");
    const int socket = connectFrom("127.0.0.1", backend.port());
    ASSERT_GE(socket, 0);
    std::vector<std::string> heads;
    // The same connection carries a plain request, one with a header of no meaning, and a plain
    // one again. This shows that both ways of answering can follow each other on one connection
    // without leaving bytes behind.
    for (const std::string_view extra : {"", "X-Sent-By: a test\r\n", ""}) {
        const std::string requestId = Guid::random().toString();
        const std::string text =
            JSONObject{{"data", JSONObject{{"pendingActions", std::vector{addCoins(5)}}}}}
                .ToString();
        const std::string body =
            Crypto::encode(GzipCompression::Zip(text).value(), client.password(requestId));
        const std::string answer = answerOver(
            socket, fmt::format("POST /api/update-me/ HTTP/1.1\r\nHost: x\r\nRequestId: "
                                "{}\r\nAuthorization: Bearer {}\r\n{}Content-Length: {}\r\n\r\n{}",
                                requestId, client.token, extra, body.size(), body));
        const std::size_t headEnd = answer.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos) << answer;
        const std::string content = answer.substr(headEnd + 4);
        std::string head = answer.substr(0, headEnd);
        // The length differs with the content, so its line is checked against what really came and
        // then taken out. The remaining heads can be compared as they are.
        const std::string length = fmt::format("Content-Length: {}\r\n", content.size());
        ASSERT_NE(head.find(length), std::string::npos) << head;
        heads.push_back(head.replace(head.find(length), length.size(), ""));
        const auto zipped = Crypto::decodeToBytes(content, client.password(requestId));
        ASSERT_TRUE(zipped);
        // The head was added to the list just above, so its size counts the requests so far: 5, 10
        // and 15 coins. Each request was applied once, whichever way it was answered.
        EXPECT_EQ(coinsOf(JSONObject(GzipCompression::Unzip(*zipped).value())),
                  5 * static_cast<int>(heads.size()));
    }
    close(socket);
    // The text was cut before the blank line, so the last header stands here without its line end.
    EXPECT_EQ(heads[0], "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nKeep-Alive: "
                        "timeout=2, max=10000");
    EXPECT_EQ(heads[1], heads[0]);
    EXPECT_EQ(heads[2], heads[0]);
}

TEST(ServerStorage, ADatabaseUrlIsShownWithoutItsPassword) {
    using server::Database;
    // The password in this URL itself contains an "@", so the host must be taken to begin after
    // the last one. Ending the password at the first would show the rest of it.
    EXPECT_EQ(Database::shownLocation("postgresql://glamfold:s3cr@t@db:5432/game?sslmode=require"),
              "postgresql://glamfold:***@db:5432/game?sslmode=require");
    // A password may also be given among the options. Its value alone is hidden, and the options
    // before and after it stay readable.
    EXPECT_EQ(Database::shownLocation("postgres://db/game?user=a&password=s3cret&port=1"),
              "postgres://db/game?user=a&password=***&port=1");
    // A URL without a password and a plain file path have nothing to hide and come out unchanged.
    EXPECT_EQ(Database::shownLocation("postgresql://glamfold@db/game"),
              "postgresql://glamfold@db/game");
    EXPECT_EQ(Database::shownLocation("/var/lib/glamfold/server.sqlite"),
              "/var/lib/glamfold/server.sqlite");
}

} // namespace

TEST(ServerBots, EveryBotWearsALookOfItsOwn) {
    std::set<std::string> looks;
    for (const std::string& bot : server::FriendBots::ids()) {
        // A set keeps equal looks just once. If two bots shared one, it would end up smaller than
        // the list of bots.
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
        // The lower bound keeps the bots away from the portraits that players choose from, and the
        // upper one keeps them among those that the game has.
        EXPECT_GE(portrait, 16) << bot;
        EXPECT_LE(portrait, 55) << bot;
        portraits.insert(portrait);
    }
    EXPECT_EQ(portraits.size(), server::FriendBots::ids().size());
}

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

    // Asks for 24 new opponents and names one player to leave out. The player who asks is not
    // named, but must be missing from the answer just the same.
    const auto match =
        opponents(client.post("/api/tournament/get-players/", {{"playerIds", JSONArray()},
                                                               {"ignoreIds", std::vector{friendId}},
                                                               {"neededPlayers", 24},
                                                               {"matchWithNew", true}}));
    // Stops the test here if the number is wrong, because later lines take single opponents out of
    // the list by their place.
    ASSERT_EQ(match.size(), 24U);
    std::vector<std::string> ids;
    for (const JSONObject& opponent : match) {
        ids.push_back(opponent.get<std::string>("fullId"));
        EXPECT_FALSE(opponent.get<JSONObject>("profile").get<std::string>("nickname").empty());
    }
    EXPECT_EQ(std::ranges::count(ids, self), 0);
    EXPECT_EQ(std::ranges::count(ids, friendId), 0);
    // As many different ids as opponents, so nobody fills two places of the match.
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 24U);

    // Known ids come back in their order, a real player's and one that is gone among them.
    const std::vector<std::string> known{ids[3], friendId, "gone-player"};
    const auto records =
        opponents(client.post("/api/tournament/get-players/", {{"playerIds", known},
                                                               {"ignoreIds", JSONArray()},
                                                               {"neededPlayers", 0},
                                                               {"matchWithNew", false}}));
    // All three ids get a record, the one that no longer exists too. The game can then go on
    // showing a running match without a gap.
    ASSERT_EQ(records.size(), 3U);
    for (std::size_t index = 0; index < known.size(); ++index) {
        EXPECT_EQ(records[index].get<std::string>("fullId"), known[index]);
    }
    // The mark follows the id through both requests: an opponent made up by the server is still
    // marked when asked for later, while the real player is not.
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
    // No two rooms are alike, and a set would have swallowed a repeated one.
    EXPECT_EQ(looks.size(), match.size());

    // More than the server holds: none at all, which the game does not take as a match.
    EXPECT_TRUE(opponents(client.post("/api/tournament/get-players/", {{"playerIds", JSONArray()},
                                                                       {"ignoreIds", JSONArray()},
                                                                       {"neededPlayers", 90},
                                                                       {"matchWithNew", true}}))
                    .empty());
}
