#pragma once

#include "platform/base/owned.h"
#include "platform/device/data_folder.h"

#include <string>

namespace server {
class LocalServer;
}

/// The game's life in one process: its data folder, its backend, and its orderly end.
class GameProcess {
public:
    /// Throws an error fit to show the player when the data folder cannot be had. The built-in
    /// server takes cheats in the dev build, and wherever `serverTakesCheats`.
    GameProcess(const std::string& dataPath, std::string backendUrl,
                bool serverTakesCheats = false);
    /// Has the game save, and takes it down.
    ~GameProcess();

    /// Starts the game, which then goes on with the engine's frames. Without a backend's
    /// address it gets a server of its own, which keeps its data in the same folder.
    void launch();

private:
    DataFolder dataFolder_;
    std::string backendUrl_;
    bool serverTakesCheats_;
    Owned<server::LocalServer> server_;
};
