#include "platform/base/clock.h"
#include "platform/base/strings.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

#include <cstdio>
#include <thread>

namespace {

/// Prints a line a frame for a program that watches the game from outside: the time, and those keys
/// of the state if they have changed. Frames run no faster than on a screen, so that the threads
/// which save in the background have the time that they have there.
class Trace {
public:
    explicit Trace(std::vector<std::string> paths) : paths_(std::move(paths)) {}

    void operator()() {
        JSONObject line{{"now", Clock::nowMs()}};
        if (const JSONObject state = read(); GameState::isLoaded() && state.ToString() != last_) {
            last_ = state.ToString();
            line.set("state", state);
        }
        std::puts(line.ToString().c_str());
        std::fflush(stdout);
        if (GameState::isLoaded()) {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(1.0 / Driver::FRAME_RATE - frame_.elapsedSeconds()));
        }
        frame_.restart();
    }

private:
    JSONObject read() const {
        JSONObject state;
        for (const std::string& path : paths_) {
            state.setValue(path, GameState::at(path));
        }
        return state;
    }

    std::vector<std::string> paths_;
    std::string last_;
    Stopwatch frame_;
};

const Command TRACE{"trace TEXT", [](Driver& driver, const Phrase& phrase) {
                        driver.setAfterEachFrame(Trace(Strings::split(phrase.text(0), ' ')));
                    }};

} // namespace
