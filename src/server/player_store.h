#pragma once

#include "core/json/json.h"

namespace server {

class Database;

/// The players' records and the ways to reach them. Log-ins and tokens are kept only as hashes.
class PlayerStore {
public:
    explicit PlayerStore(Database& database) : database_(database) {}

    std::optional<JSONObject> findByLogIn(std::string_view provider, std::string_view user);
    std::optional<JSONObject> findByToken(std::string_view accessToken);
    /// Stores the record under its "id".
    void save(const JSONObject& player);

    void addLogIn(std::string_view playerId, std::string_view provider, std::string_view user);
    /// A new access token. The player's oldest ones stop working.
    std::string issueToken(std::string_view playerId);
    /// Remembers the parcel, and tells whether this is the first time it is seen.
    bool noteParcel(std::string_view playerId, std::string_view parcelId);

private:
    Database& database_;
};

} // namespace server
