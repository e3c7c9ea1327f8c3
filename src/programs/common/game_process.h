#pragma once

#include "platform/device/data_folder.h"

#include <memory>
#include <string>

namespace server {
class LocalServer;
}

/// The game's life in one process: its data folder, its backend, and its orderly end.
class GameProcess {
public:
    /// Without `backendUrl` the game gets a server of its own, which keeps its data in the same
    /// folder. Throws an error fit to show the player when either cannot be had.
    GameProcess(const std::string& dataPath, const std::string& backendUrl);
    /// Has the game save, and takes it down.
    ~GameProcess();

    /// Starts the game, which then goes on with the engine's frames.
    void launch();

private:
    DataFolder dataFolder_;
    std::unique_ptr<server::LocalServer> server_;
};
