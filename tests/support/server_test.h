#pragma once

#include "core/codec/crypto.h"
#include "core/codec/gzip_compression.h"
#include "core/json/json.h"
#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "platform/device/data_folder.h"
#include "server/local_server.h"
#include "server/settings.h"
#include "server/storage/database.h"
#include "server/storage/record_packing.h"
#include "support/game_test.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the server's tests share: a client that speaks to the server as the game does, a store of
// either kind for each test, and the fixture that runs each test on both.

/// A parcel of the given action, with a new id.
JSONObject parcel(std::string_view actionType, JSONObject data);

/// Coins of a developer's cheat, which the tests' server takes unless a test refuses cheats.
JSONObject addCoins(int coins);

/// Coins that an older game queued, naming no source: any server takes them up to an allowance.
JSONObject oldGamesCoins(int coins);

/// The player that a reply carries.
JSONObject playerOf(const JSONObject& reply);

int coinsOf(const JSONObject& reply);

/// A client that shares nothing with the game's but the cipher.
struct Client {
    /// Each request gets a new id unless it is given one, as a repeated one is refused.
    JSONObject postRaw(const std::string& path, const std::string& body,
                       const std::string& requestId) const {
        const auto reply = httplib::Client(url).Post(
            path, {{"RequestId", requestId}, {"Authorization", "Bearer " + token}}, body,
            "text/json");
        const auto zipped = Crypto::decodeToBytes(reply ? reply->body : "", password(requestId));
        return JSONObject(zipped ? GzipCompression::Unzip(*zipped).value() : "{}");
    }

    JSONObject post(const std::string& path, const JSONObject& data,
                    std::string requestId = {}) const {
        if (requestId.empty()) {
            requestId = Guid::random().toString();
        }
        return postRaw(path, sealed(data, requestId), requestId);
    }

    /// The body of a request with the data, zipped and enciphered as the game sends it.
    std::string sealed(const JSONObject& data, const std::string& requestId) const {
        const std::string body = JSONObject{{"data", data}}.ToString();
        return Crypto::encode(GzipCompression::Zip(body).value(), password(requestId));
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

    JSONObject deviceLogIn(const std::string& device) const {
        return {{"id", "device"},
                {"user", device},
                {"token", Crypto::hash64(device + settings.key("deviceIdKey"))}};
    }

    /// The social network's account, signed as the network signs it unless a token is given.
    JSONObject socialLogIn(const std::string& user, std::optional<std::string> token = {}) const {
        return {{"id", "facebook"},
                {"user", user},
                {"token", token.value_or(Crypto::sign(user, settings.secret("socialTokenKey")))}};
    }

    /// The answer's "playerMergeProfileResult", or nothing when the server refused.
    std::optional<JSONObject> merge(const std::string& device, const JSONObject& social,
                                    std::optional<std::string> preferedId = {}) const {
        const JSONObject information{{"providers", std::vector{social, deviceLogIn(device)}},
                                     {"version", version}};
        const auto reply = post("/api/merge-profile/", {{"authenticationInformation", information},
                                                        {"preferedId", preferedId}});
        if (!reply.getBool("success")) {
            return std::nullopt;
        }
        return reply.get<JSONObject>("data").get<JSONObject>("playerMergeProfileResult");
    }

    JSONObject update(const std::vector<JSONObject>& parcels = {}) const {
        return post("/api/update-me/", {{"pendingActions", parcels}});
    }

    std::string password(const std::string& requestId) const {
        return requestId + settings.key("encryptionKey");
    }

    std::string url;
    std::string version = "1.00.001";
    server::Settings settings = server::Settings::load();
    std::string token;
};

/// A store for one test: an SQLite file in the test's folder, or a new database on the PostgreSQL
/// server that `GLAMFOLD_POSTGRES` names (tools/postgres.sh starts one).
class TestStore {
public:
    TestStore(const std::string& kind, const std::string& folder) : folder_(folder) {
        if (kind == "sqlite") {
            return;
        }
        const char* server = std::getenv("GLAMFOLD_POSTGRES");
        if (!server) {
            return;
        }
        maintenance_ = server;
        name_ = "glamfold_test_" + Strings::toHex(SecureRandom::bytes(6));
        server::Database::open(maintenance_)->executeScript(("CREATE DATABASE " + name_).c_str());
    }
    TestStore(const TestStore&) = delete;

    ~TestStore() {
        if (!name_.empty()) {
            server::Database::open(maintenance_)
                ->executeScript(("DROP DATABASE " + name_ + " WITH (FORCE)").c_str());
        }
    }

    bool isMissing() const { return name_.empty() && !maintenance_.empty(); }
    bool isPostgres() const { return !name_.empty(); }

    /// What `--database` is given; empty for SQLite in the folder.
    std::string url() const {
        return isPostgres() ? maintenance_.substr(0, maintenance_.rfind('/') + 1) + name_ : "";
    }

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
        if (store.isMissing() || (GetParam() == "postgres" && !store.isPostgres())) {
            GTEST_SKIP() << "No PostgreSQL server: run the tests through make test";
        }
        backend.emplace(options());
        client.url = backend->url();
    }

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
        backend.emplace(strict);
        client.url = backend->url();
    }

    TemporaryDataFolder folder;
    TestStore store{GetParam(), folder.path()};
    std::optional<server::LocalServer> backend;
    Client client;
};
