#include "programs/common/game_process.h"

#include "app/config/game_config.h"
#include "app/startup/launcher.h"
#include "platform/device/engine.h"
#include "server/local_server.h"

#include <csignal>

GameProcess::GameProcess(const std::string& dataPath, std::string backendUrl)
    : dataFolder_(dataPath), backendUrl_(std::move(backendUrl)) {
    // A peer that hangs up is a failed request, not a reason to end.
    std::signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
    Engine::shutDown();
}

void GameProcess::launch() {
    if (backendUrl_.empty()) {
        server_ = std::make_unique<server::LocalServer>(DataFolder::current() + "/server");
    }
    GameConfig::setBackendUrl(server_ ? server_->url() : backendUrl_);
    Launcher::initGame();
}
