#pragma once

#include "platform/device/data_folder.h"
#include "platform/device/input.h"
#include "server/local_server.h"
#include "support/harness.h"

#include <gtest/gtest.h>

/// A new player's game, logged in to a server of its own, with every manager started and no scene.
class LoadedGame : public Harness {
public:
    LoadedGame();
    ~LoadedGame() override;

    /// Drops the managers and starts them again from what the server holds.
    void logInAgain();
    /// Delivers the queued actions and takes the server's record.
    bool sync();
    /// Jumps ahead, and runs one frame there.
    void skipTime(std::int64_t milliseconds);
    static void setPlayerLevel(int level);
    /// At a place in world space.
    static void touch(InputEvent::Type type, Vec2 position);

private:
    TemporaryDataFolder folder_;
    server::LocalServer server_{{.dataFolder = folder_.path() + "/server", .acceptsCheats = true}};
};

/// It fails on a logged error that the test has not taken with `takeErrors`.
class LoadedGameTest : public testing::Test, public LoadedGame {
protected:
    void TearDown() override { EXPECT_EQ(takeErrors(), std::vector<std::string>()); }
};
