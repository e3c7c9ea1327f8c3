#include "core/codec/base64.h"
#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/device/data_folder.h"
#include "server/game_versions.h"
#include "server/local_server.h"
#include "server/settings.h"
#include "support/game_test.h"

#include <httplib.h>
#include <openssl/hmac.h>

#include <thread>

namespace {

JSONObject parcel(std::string_view actionType, JSONObject data) {
    return {{"actionType", actionType}, {"time", 0}, {"id", Guid::random()}, {"data", data}};
}

JSONObject addCoins(int coins) {
    return parcel("economics.coins.add-coins", {{"coins", coins}});
}

int coinsOf(const JSONObject& reply) {
    const auto player = reply.get<JSONObject>("data").get<JSONObject>("player");
    return player.get<JSONObject>("coreData").getInt("coins");
}

/// A client that shares nothing with the game's but the cipher.
struct Client {
    JSONObject postRaw(const std::string& path, const std::string& body) const {
        const auto reply = httplib::Client(url).Post(
            path, {{"RequestId", "7"}, {"Authorization", "Bearer " + token}}, body, "text/json");
        const auto zipped = Crypto::decodeToBytes(reply ? reply->body : "", password());
        return JSONObject(zipped ? GzipCompression::Unzip(*zipped).value() : "{}");
    }

    JSONObject post(const std::string& path, const JSONObject& data) const {
        const std::string body = JSONObject{{"data", data}}.ToString();
        return postRaw(path, Crypto::encode(GzipCompression::Zip(body).value(), password()));
    }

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

    JSONObject logIn(const std::string& device) {
        return logIn(device, settings.key("deviceIdKey"));
    }

    JSONObject update(const std::vector<JSONObject>& parcels = {}) const {
        return post("/api/update-me/", {{"pendingActions", parcels}});
    }

    std::string password() const { return "7" + settings.key("encryptionKey"); }

    std::string url;
    std::string version = "1.00.001";
    server::Settings settings = server::Settings::load();
    std::string token;
};

class ServerTest : public GameTest {
protected:
    TemporaryDataFolder folder;
    server::LocalServer backend{folder.path()};
    Client client{backend.url()};
};

TEST_F(ServerTest, ResetKeepsTheIdentityThatOnlyTheServerSets) {
    const auto playerOf = [](const JSONObject& reply) {
        return reply.get<JSONObject>("data").get<JSONObject>("player");
    };
    JSONObject first = playerOf(client.logIn("mb-1"));
    EXPECT_EQ(first.getLong("created"), START_TIME);
    EXPECT_EQ(first.get<JSONObject>("coreData").getInt("crystals"), 25);

    client.update({addCoins(5)});
    client.post("/api/reset-progress/", {});
    EXPECT_EQ(playerOf(client.logIn("mb-1")), first.set("launch", 2));
}

TEST_F(ServerTest, ABadActionIsSkippedAndARepeatedOneCountsOnce) {
    client.logIn("mb-1");
    const JSONObject repeated = addCoins(10);
    const JSONObject reply =
        client.update({repeated, parcel("no.such.action", {}), repeated, JSONObject(),
                       parcel("economics.coins.add-coins", {{"coins", "many"}}), addCoins(1)});
    EXPECT_EQ(coinsOf(reply), 11);
    EXPECT_EQ(takeErrors().size(), 3u);
}

TEST_F(ServerTest, NobodyReachesAPlayerWithoutItsSecrets) {
    const std::string device = "mb-1'); DROP TABLE players; --";
    client.logIn(device);
    client.update({addCoins(10)});

    Client stranger{backend.url()};
    EXPECT_FALSE(stranger.logIn(device, "a guessed key").getBool("success"));
    EXPECT_FALSE(stranger.update().getBool("success"));
    stranger.logIn("mb-2");
    EXPECT_EQ(coinsOf(stranger.update({addCoins(1)})), 1);
    EXPECT_EQ(coinsOf(client.update()), 10);

    const std::string stored = Files::read(folder.path() + "/server.sqlite-wal").value();
    EXPECT_FALSE(Strings::contains(stored, client.token));
    EXPECT_FALSE(Strings::contains(stored, device));
}

TEST_F(ServerTest, AnOutdatedGameIsToldToUpdateAndChangesNothing) {
    const auto logInWith = [this](const std::string& version, std::vector<JSONObject> parcels) {
        client.version = version;
        return client.logIn("mb-1", client.settings.key("deviceIdKey"), parcels)
            .get<JSONObject>("data");
    };
    logInWith("1.00.001", {});
    server::GameVersions::setOldestAllowed("1.2");
    for (const std::string version : {"1.00.001", "1.1.9", ""}) {
        const JSONObject refused = logInWith(version, {addCoins(5)});
        EXPECT_TRUE(refused.getBool("forceUpdate")) << version;
        EXPECT_FALSE(refused.hasKey("player"));
    }
    const JSONObject player = logInWith("1.10", {addCoins(1)}).get<JSONObject>("player");
    server::GameVersions::setOldestAllowed("");
    EXPECT_EQ(player.getInt("launch"), 2);
    EXPECT_EQ(player.get<JSONObject>("coreData").getInt("coins"), 1);
}

TEST_F(ServerTest, GarbageGetsAnErrorAndChangesNothing) {
    client.logIn("mb-1");
    const JSONObject before = client.update({addCoins(3)});
    const std::string notZipped = Crypto::encode("{}", client.password());
    for (const std::string& body : {std::string(), std::string("%%%"), notZipped}) {
        EXPECT_TRUE(client.postRaw("/api/reset-progress/", body).hasKey("error")) << body;
    }
    EXPECT_TRUE(client.post("/api/elsewhere/", {}).hasKey("error"));
    EXPECT_FALSE(client.postRaw("/api/update-me/", std::string(5'000'000, 'A')).getBool("success"));
    EXPECT_EQ(client.update(), before);
    takeErrors();
}

TEST_F(ServerTest, FiftyClientsAtOnceAllEndWithTheirOwnTotals) {
    std::vector<std::jthread> players;
    for (int i = 1; i <= 50; ++i) {
        players.emplace_back([i, own = client]() mutable {
            own.logIn("mb-" + std::to_string(i));
            own.update({addCoins(i)});
            own.update({addCoins(i), addCoins(i)});
            EXPECT_EQ(coinsOf(own.update()), 3 * i);
        });
    }
}

TEST_F(ServerTest, ASubscriptionNeedsTheStoresSignatureAndServesOnePlayerOnce) {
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
    const std::string storeKey = client.settings.key("storeReceiptKey");
    const std::int64_t inAMonth = START_TIME + 30 * 86'400'000LL;

    client.logIn("mb-1");
    EXPECT_EQ(report("forged"), 0);
    EXPECT_EQ(report(storeKey), inAMonth);
    Clock::advance(60'000);
    EXPECT_EQ(report(storeKey), inAMonth);
    client.logIn("mb-2");
    EXPECT_EQ(report(storeKey), 0);
}

} // namespace
