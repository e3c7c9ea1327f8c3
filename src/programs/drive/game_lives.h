#pragma once

#include "programs/drive/driver.h"
#include "programs/drive/script/script.h"

#include <vector>

/// Runs script lines in a child process, and in a new one after each `restart` or `crash`, so that
/// nothing but the data folder and the clock passes from one life of the game to the next.
class GameLives {
public:
    explicit GameLives(DriverOptions options) : options_(std::move(options)) {}
    GameLives(const GameLives&) = delete;
    ~GameLives();

    /// False when the line failed, which has then been reported.
    bool run(const ScriptLine& line);
    /// Ends the game cleanly; false when that went wrong.
    bool finish();

private:
    bool begin();
    bool pass(const ScriptLine& line);
    /// The status as `waitpid` gives it.
    int awaitEnd();

    DriverOptions options_;
    std::vector<ScriptLine> settings_;
    int child_ = 0;
    int socket_ = -1;
};
