#pragma once

#include "server/player_store.h"
#include "server/settings.h"
#include "server/storage/storage.h"

#include <mutex>
#include <unordered_map>

namespace server {

/// The parts of an HTTP request that matter here.
struct Request {
    std::string path;
    std::string requestId;
    std::string authorization;
    std::string body;
    /// The game's own clock, which only a development server takes for its own: so a game on a
    /// clock of its choosing, as the driver runs one, can share such a server.
    std::string deviceTime = {};
};

/// Turns an encrypted request into its encrypted reply, in one transaction. A request that is
/// refused or fails gets an error reply and changes nothing. Safe from any thread: one player's
/// requests run one at a time, and those of different players side by side.
class Backend {
public:
    /// Keeps the players in `database`, the path of an SQLite file or a PostgreSQL URL. Only a
    /// developer's server `acceptsCheats`.
    explicit Backend(const std::string& database, int connections = Storage::DEFAULT_CONNECTIONS,
                     bool acceptsCheats = false);

    std::string answer(const Request& request);
    /// Whether the header carries a token that the server gave a player.
    bool isAuthenticated(std::string_view authorization);
    /// See `giveOnlyPlayerTo`.
    bool giveOnlyPlayerTo(const std::string& deviceId);
    /// Whether a player logs in with that device id.
    bool knowsDevice(const std::string& deviceId);
    const Settings& settings() const { return settings_; }

private:
    JSONObject decode(const Request& request) const;
    /// The whole reply of a request that succeeded, as JSON text, with the endpoint's "data".
    std::string run(const Request& request, const JSONObject& data);
    /// How much `run` guesses: in PostgreSQL a request may guess the token's holder from what
    /// this process saw of it before, and an update may also guess that the player's row and
    /// what it reads are as this process last left them (`Session::speculate`).
    enum class Guess { Nothing, Holder, Everything };
    /// The same, guessing as much as it may; none when a guess was wrong, and nothing was done.
    std::optional<std::string> run(const Request& request, const JSONObject& data, Guess guess);
    /// The time of the request: the server's, or on a development server the game's own.
    std::int64_t timeOf(const Request& request) const;

    /// Whom each token that a request brought was given, as the database said then: in
    /// PostgreSQL, a request whose token is known here reads its holder again with the player's
    /// hold, in the same trip, rather than in a trip of its own before it.
    class TokenHints {
    public:
        std::optional<TokenHolder> find(const std::string& tokenHash);
        void put(const std::string& tokenHash, const TokenHolder& holder);
        void forget(const std::string& tokenHash);

    private:
        std::mutex mutex_;
        std::unordered_map<std::string, TokenHolder> holders_;
    };

    const Settings settings_;
    const std::string encryptionKey_;
    Storage storage_;
    TokenHints tokenHints_;
};

} // namespace server
