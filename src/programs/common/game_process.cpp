#include "programs/common/game_process.h"

#include "app/config/game_config.h"
#include "backend/auth/api_user_id.h"
#include "backend/player/progress_loss.h"
#include "game/startup/launcher.h"
#include "platform/base/build_kind.h"
#include "platform/base/log.h"
#include "platform/base/network_address.h"
#include "platform/device/engine.h"
#include "platform/device/persistent_values.h"
#include "server/local_server.h"
#include "server/storage/sqlite_database.h"

#include <csignal>
#include <malloc.h>

namespace {

/// Set once the game's own server has held the installation's player, so that its file found
/// gone, copy and all, is told as the loss it is rather than taken for a first start.
constexpr std::string_view HELD_BY_OWN_SERVER = "heldByOwnServer";

void reportLoss(const server::RecoveredFile& recovered) {
    using Outcome = server::RecoveredFile::Outcome;
    const bool wasHeld = PersistentValues::get(HELD_BY_OWN_SERVER) == "1";
    if (!wasHeld && !PersistentValues::set(HELD_BY_OWN_SERVER, "1")) {
        Log::warning("[Server] Cannot note that the game's own server holds the player");
    }
    const bool isGone = wasHeld && recovered.wasMissing && recovered.outcome == Outcome::Intact;
    if (recovered.outcome == Outcome::Intact && !isGone) {
        return;
    }
    const bool isBack = recovered.outcome == Outcome::BackToCopy;
    if (!recovered.setAside.empty()) {
        Log::warning("[Server] The file of the players was damaged; it is kept as {}",
                     recovered.setAside);
    }
    ProgressLoss::report(
        {.kind = isBack ? ProgressLoss::Kind::BackToCopy : ProgressLoss::Kind::AllOfIt,
         .copyAgeMs = recovered.copyAgeMs,
         .isDamagedFileKept = !recovered.setAside.empty()});
}

} // namespace

GameProcess::GameProcess(const std::string& dataPath, std::string backendUrl,
                         bool serverTakesCheats)
    : dataFolder_(dataPath), backendUrl_(std::move(backendUrl)),
      serverTakesCheats_(IS_DEV_BUILD || serverTakesCheats) {
    // The log-in carries the device id and its proof, which an onlooker could replay as this
    // player: they travel in the clear only within this computer.
    if (!backendUrl_.empty() && NetworkAddress::isPlainOffComputer(backendUrl_)) {
        // In lines, for the message box, which does not wrap them.
        throw std::runtime_error(fmt::format(
            "The backend {} is reached by plain HTTP on another computer,\nwhere anyone on the way "
            "could read the player's log-in and play as them.\nUse https://, or a server on this "
            "computer (localhost, 127.0.0.1 or [::1]).",
            backendUrl_));
    }
    // A peer that hangs up is a failed request, not a reason to end.
    std::signal(SIGPIPE, SIG_IGN);
    // Pictures come and go by the megabyte: decoded, reduced, sent, and again after the atlas
    // starts over. Left to itself the allocator raises its threshold for mapping blocks of their
    // own to the largest block yet freed, so that all of them are carved from the heap instead,
    // and what they leave free there is kept, not given back. A fixed threshold returns each one.
    constexpr int OWN_MAPPING_FROM_BYTES = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_FROM_BYTES);
    // Each of the workers, the server's threads among them, would otherwise come to allocate from
    // an arena of its own, and what one frees there waits for that one thread to want it again: an
    // hour's play then holds megabytes more than it uses. Two are enough: the main thread's, and
    // one that the others share.
    constexpr int ARENAS = 2;
    mallopt(M_ARENA_MAX, ARENAS);
}

GameProcess::~GameProcess() {
    Engine::shutDown();
    ApiUserId::setRecovery({});
    ApiUserId::setLookup({});
}

void GameProcess::launch() {
    if (backendUrl_.empty()) {
        server_ = Owned<server::LocalServer>::make(
            server::LocalServer::Options{.dataFolder = DataFolder::current() + "/server",
                                         .acceptsCheats = serverTakesCheats_,
                                         .keepsCopy = true});
        reportLoss(server_->recovered());
        // Its one player is the installation's, even when the installation has lost its id.
        ApiUserId::setRecovery([server = server_.get()](const std::string& id) {
            return server->giveOnlyPlayerTo(id);
        });
        ApiUserId::setLookup(
            [server = server_.get()](const std::string& id) { return server->knowsDevice(id); });
    }
    GameConfig::setBackendUrl(server_ ? server_->url() : backendUrl_);
    Launcher::initGame();
}
