#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace server {

struct RecoveredFile;

/// The game's backend, served over HTTP on threads of its own for as long as this lives.
class LocalServer {
public:
    static constexpr int ANY_PORT = 0;
    static constexpr int DEFAULT_PORT = 30004;
    static constexpr const char* LOOPBACK = "127.0.0.1";

    struct Options {
        /// Holds the SQLite file, unless `database` names another store.
        std::string dataFolder;
        /// A PostgreSQL URL, as in "postgresql://glamfold@127.0.0.1:5432/glamfold"; or empty.
        std::string database = {};
        int port = ANY_PORT;
        std::string host = LOOPBACK;
        /// The requests that are served at once, each on a thread of its own. Connections wait for
        /// theirs to come whole on another, which holds them all.
        int threads = 8;
        /// The connections that one address may hold at once; the later ones are shut.
        int connectionsPerAddress = 64;
        /// The connections that may be sending a request at once; past that, the one nearest to its
        /// deadline is shut.
        int connectionsSending = 1024;
        /// The connections to PostgreSQL, which the threads share. SQLite has one for each thread.
        int databaseConnections = 4;
        /// Takes the cheat actions of a developer's game.
        bool acceptsCheats = false;
        /// PEM files of the certificate and its private key, for serving HTTPS, which any host but
        /// this computer's own takes.
        std::string certificate = {};
        std::string privateKey = {};
        /// Keeps a copy of the SQLite file, made at the start and every few minutes, that takes
        /// the file's place when it is found damaged or missing. For the game's own server, whose
        /// file is the player's only record.
        bool keepsCopy = false;
        /// With `keepsCopy`, for a server that players share: a file gone, empty or damaged, with
        /// no sound copy to take its place, stops the start rather than lose every player, where
        /// the folder shows that it held them.
        bool refusesLostPlayers = false;
    };

    /// Returns once it listens. Throws, with a message for the user, when it cannot start.
    explicit LocalServer(const std::string& dataFolder, int port = ANY_PORT,
                         const std::string& host = LOOPBACK);
    explicit LocalServer(const Options& options);
    /// Lets the requests under way finish.
    ~LocalServer();

    int port() const;
    /// As in "http://127.0.0.1:30004".
    std::string url() const;
    /// Where the players are kept, without a password.
    std::string database() const;

    /// For the game's own server, which serves its installation alone: lets the id that the
    /// installation made when it lost its own log in to the one player here. Not reachable over
    /// the network, where anyone could claim a lost id.
    bool giveOnlyPlayerTo(const std::string& deviceId);
    /// The players that the database holds.
    std::int64_t playerCount() const;
    /// Whether a player here logs in with that device id: of two copies of a damaged installation's
    /// id, the one that names its player.
    bool knowsDevice(const std::string& deviceId);
    /// What had to be done to the SQLite file before it could be opened, with `keepsCopy`.
    const RecoveredFile& recovered() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace server
