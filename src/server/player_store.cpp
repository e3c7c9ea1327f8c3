#include "server/player_store.h"

#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "server/database.h"
#include "server/secrets.h"

namespace server {
namespace {

constexpr std::size_t TOKEN_BYTES = 32;
/// More than one, because a reply that carries a new token can be lost or overtaken.
constexpr std::int64_t TOKENS_KEPT = 8;

std::optional<JSONObject> toRecord(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::optional<JSONObject> record = JSONType::parse(*text).toObject();
    if (!record) {
        throw DatabaseError("A stored player record is damaged");
    }
    return record;
}

} // namespace

std::optional<JSONObject> PlayerStore::findByLogIn(std::string_view provider,
                                                   std::string_view user) {
    return toRecord(database_.queryOne("SELECT record FROM players JOIN logins ON id = player "
                                       "WHERE provider = ? AND user_hash = ?",
                                       {provider, hashSecret(user)}));
}

std::optional<JSONObject> PlayerStore::findByToken(std::string_view accessToken) {
    return toRecord(database_.queryOne(
        "SELECT record FROM players JOIN access_tokens ON id = player WHERE hash = ?",
        {hashSecret(accessToken)}));
}

void PlayerStore::save(const JSONObject& player) {
    database_.execute("INSERT OR REPLACE INTO players VALUES (?, ?)",
                      {player.get<std::string>("id"), player.ToString()});
}

void PlayerStore::addLogIn(std::string_view playerId, std::string_view provider,
                           std::string_view user) {
    database_.execute("INSERT INTO logins VALUES (?, ?, ?)",
                      {provider, hashSecret(user), playerId});
}

std::string PlayerStore::issueToken(std::string_view playerId) {
    const std::string token = Strings::toHex(SecureRandom::bytes(TOKEN_BYTES));
    database_.execute("INSERT INTO access_tokens VALUES (?, ?)", {hashSecret(token), playerId});
    database_.execute("DELETE FROM access_tokens WHERE rowid IN (SELECT rowid FROM access_tokens "
                      "WHERE player = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
                      {playerId, TOKENS_KEPT});
    return token;
}

bool PlayerStore::noteParcel(std::string_view playerId, std::string_view parcelId) {
    return database_.execute("INSERT OR IGNORE INTO seen_parcels VALUES (?, ?)",
                             {playerId, parcelId}) > 0;
}

} // namespace server
