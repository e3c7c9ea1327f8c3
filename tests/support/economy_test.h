#pragma once

#include "platform/device/data_folder.h"
#include "server/local_server.h"
#include "support/scene_test.h"

class Player;

/// The fixture of the economy's tests: a new player, logged in to a real server, with the managers
/// of the economy and the boards running under an open scene.
class EconomyTest : public SceneTest {
protected:
    EconomyTest();

    /// Delivers the queue and installs the server's record, so that what is checked next is what
    /// the server holds.
    void sync();
    /// Moves the clock of the game and the server without running frames.
    static void skip(std::int64_t milliseconds);

    static Player& player();
    static int crystals();
    static void setLevel(int level, int experience = 0);
    /// The ids of the items that wait for the main board, from the front.
    static std::vector<std::string> pendingItems();
    /// Writes payments of those dollar prices into the local record only.
    static void pretendPayments(const std::vector<int>& dollars);

private:
    TemporaryDataFolder folder_;
    server::LocalServer backend_{{.dataFolder = folder_.path() + "/server", .acceptsCheats = true}};
};
