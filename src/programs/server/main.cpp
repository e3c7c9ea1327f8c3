/*
 * Runs the game's server until SIGINT or SIGTERM arrives. The command line overwrites the default
 * settings, then the process-wide state is set: the oldest game version, the remote configuration
 * overrides, the allocator, SQLite and the signal mask. Only then is the server built, since the
 * mask must be in place before it starts threads and SQLite must be configured before a connection
 * opens. The main thread then sleeps in sigwait, and leaving the guarded block destroys the
 * server.
 */
#include "platform/base/log.h"
#include "programs/command_line/command_line.h"
#include "server/game_versions.h"
#include "server/local_server.h"
#include "server/remote_config_overrides.h"
#include "server/storage/sqlite_database.h"

#include <malloc.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

// An XDG_DATA_HOME that is set but empty counts as unset. With HOME=/srv/app the folder is
// /srv/app/.local/share/glamfold-server; without HOME it lies under the current directory.
std::string defaultDataFolder() {
    if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder) {
        return std::string(folder) + "/glamfold-server";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/glamfold-server";
}

/// Blocks the signals that stop the server, for this thread and those that it starts.
sigset_t blockStopSignals() {
    // A new thread inherits the mask of the one that starts it, so this has to run before the
    // server exists. A blocked signal stays pending, so one that arrives during the start is still
    // there for sigwait to take. The set is returned so that main waits for exactly the signals
    // blocked here.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// What the start had to do to the SQLite file, for whoever runs the server.
void tellRecovery(const server::RecoveredFile& recovered) {
    using Outcome = server::RecoveredFile::Outcome;
    // Apart from the outcome tested below: a damaged file can be set aside whether a copy replaced
    // it or the server began anew, and then both messages appear.
    if (!recovered.setAside.empty()) {
        Log::warning("[Server] The file of the players was damaged; it is kept as {}",
                     recovered.setAside);
    }
    if (recovered.outcome == Outcome::BackToCopy) {
        // The age is rounded up to whole minutes, so that a loss is not understated: 61,000 ms
        // reads as 2 minutes, and 1 ms as 1.
        Log::warning("[Server] The copy of the file made {} minutes before took its place: what "
                     "the players did since is lost",
                     (recovered.copyAgeMs + 59'999) / 60'000);
    } else if (recovered.outcome == Outcome::StartedAnew || recovered.wasMissing) {
        Log::info("[Server] Beginning with no players");
    }
}

// The entry cannot hold a dot, so it ends at the first one, while the key may hold more:
// features.a.b=-5 splits into features, a.b and -5. At most 15 digits are taken, which keeps the
// later std::stoll within its range.
const std::regex REMOTE_LINE(R"(([A-Za-z0-9_]+)\.([A-Za-z0-9_.]+)=(-?[0-9]{1,15}))");

} // namespace

int main(int argc, char** argv) {
    // Defaults for a run without options; each option below writes straight into these fields.
    server::LocalServer::Options settings{.dataFolder = defaultDataFolder(),
                                          .port = server::LocalServer::DEFAULT_PORT,
                                          .threads = 256,
                                          .databaseConnections = 16,
                                          .keepsCopy = true,
                                          .refusesLostPlayers = true};
    // Held apart from the settings because the flag means the opposite of the field it ends up in,
    // refusesLostPlayers.
    bool beginsAnew = false;
    std::string oldestGame;
    std::vector<std::string> remoteLines;

    CommandLine options("The Glamfold server, for games started with --backend");
    options.showDefaults();
    options.add("--port", settings.port, "Port to listen on; 0 takes any free one").range(0, 65535);
    options.add("--host", settings.host,
                "Address to listen on; any but this computer's own takes --certificate");
    options
        .add("--certificate", settings.certificate,
             "A PEM file of the certificate to serve HTTPS with")
        .existingFile();
    options.add("--key", settings.privateKey, "A PEM file of the certificate's private key")
        .existingFile();
    options.add("--data", settings.dataFolder,
                "Folder that holds the players in SQLite, unless --database is given");
    options
        .add("--database", settings.database,
             "A PostgreSQL server's URL, as in postgresql://user@host:5432/glamfold; its password "
             "is best kept in ~/.pgpass or PGPASSWORD. Several servers may share it")
        .environment("GLAMFOLD_DATABASE");
    options.addFlag(
        "--new-database", beginsAnew,
        "Begin anew with no players when the SQLite file that this folder held is gone, "
        "empty or damaged and has no sound copy; without it, the server refuses to start");
    options.add("--threads", settings.threads, "Requests served at once").range(1, 4096);
    options
        .add("--per-address", settings.connectionsPerAddress,
             "Connections that one address may hold at once")
        .range(1, 4096);
    options
        .add("--sending", settings.connectionsSending,
             "Connections that may be sending a request at once")
        .range(1, 1 << 20);
    options
        .add("--connections", settings.databaseConnections,
             "Connections to PostgreSQL, shared by the threads; SQLite has one a thread")
        .range(1, 1024);
    options.addFlag("--development", settings.acceptsCheats,
                    "Take the cheat actions of a developer's game, which give whatever they ask");
    options.add("--oldest-game", oldestGame,
                "Games of an older version, as in 1.00.001, are asked to update first");
    options
        .add("--remote", remoteLines,
             "A whole-number line of the remote configuration over the file's, as in "
             "features.disableGiftRush=1")
        .check(
            [](const std::string& line) {
                // An empty answer accepts the line; other text is the complaint. Lines are checked
                // here, so the loop after parsing can rely on their form.
                return std::regex_match(line, REMOTE_LINE) ? "" : "not ENTRY.KEY=NUMBER";
            },
            "ENTRY.KEY=N");
    // Ends the process before any process-wide state is touched.
    if (const std::optional<int> status = options.parse(argc, argv)) {
        return *status;
    }
    settings.refusesLostPlayers = !beginsAnew;
    server::GameVersions::setOldestAllowed(oldestGame);
    // Matched again only to get at the parts, which point into the line and so need it to stay
    // alive. With features.disableGiftRush=1, the call sets disableGiftRush of features to 1.
    for (const std::string& line : remoteLines) {
        std::smatch parts;
        std::regex_match(line, parts, REMOTE_LINE);
        server::RemoteConfigOverrides::set(parts[1], parts[2], std::stoll(parts[3]));
    }

    // Each request builds and frees a record's worth of small objects; giving that memory back to
    // the system after every one cost a twentieth of the time.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // SQLite would count the memory that its statements take under one lock for the whole
    // process, which the workers then queue on; nothing here reads the count. Set before any
    // connection opens.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // Must stay ahead of the server's construction: a thread started with these signals unblocked
    // could receive one, and its default action would end the process at once.
    const sigset_t stopSignals = blockStopSignals();
    // The guard's result decides the exit code, so a start that fails is visible to whatever
    // launched the process.
    const bool ran = Log::guard([&] {
        // Lives until the end of this block, so the server is taken down as soon as sigwait
        // returns and before main does.
        const server::LocalServer backend(settings);
        tellRecovery(backend.recovered());
        Log::info("[Server] Keeping {} players in {}", backend.playerCount(), backend.database());
        Log::info("[Server] Listening on {}", backend.url());
        int signal = 0;
        // Both signals end the run in the same way, so the number received is not looked at.
        sigwait(&stopSignals, &signal);
    });
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}
