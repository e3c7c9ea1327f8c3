#pragma once

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/task.h"
#include "platform/device/engine.h"
#include "programs/common/game_process.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DriverOptions {
    std::string dataPath;
    std::string backendUrl;
    uint64_t seed = 1;
    int64_t nowMs = 0;
    Vec2 screenSize;
};

/// One life of the game without a window, on a virtual clock: what commands play with.
class Driver : private Log::Listener {
public:
    static constexpr int FRAME_RATE = 60;
    static constexpr int64_t PATIENCE_MS = 120'000;
    /// How a life ends before its script does.
    enum class Ending { None, Restart, Crash };

    explicit Driver(const DriverOptions& options);
    virtual ~Driver();

    /// Runs a line of the script, as a command may too: `driver.run("open board")`.
    void run(std::string_view line);
    /// Fails the line.
    [[noreturn]] static void fail(const std::string& reason);
    /// A figure that missed its target: the script plays on, and the life then ends in failure, so
    /// that a benchmark that misses fails.
    static void noteMissedTarget(const std::string& what);
    static const std::vector<std::string>& missedTargets();

    /// Each frame first waits for the work in the background, and fails on a logged error.
    void runFrames(int64_t count = 1);
    void wait(int64_t milliseconds);
    /// Runs frames until the condition holds; fails, naming `what`, when it takes too long.
    void waitUntil(const std::function<bool()>& condition, std::string_view what,
                   int64_t patienceMs = PATIENCE_MS);
    template <class T>
    T await(const Task<T>& task, std::string_view what) {
        waitUntil([&] { return task.isDone(); }, what);
        return task.result();
    }
    void setAfterEachFrame(std::function<void()> observer) {
        afterEachFrame_ = std::move(observer);
    }
    /// Pauses the game for that long.
    void goAway(int64_t milliseconds);

    /// Delivers one event in a frame of its own. Positions are pixels from the bottom left.
    void send(const InputEvent& event);
    void tap(Vec2 position);
    void drag(Vec2 from, Vec2 to);
    /// Moves the finger in a straight line, pressed or not.
    void moveFinger(Vec2 to);
    Vec2 finger() const { return finger_; }

    void screenshot(const std::string& path);
    void allowError(std::string prefix);
    /// For the driver's own choices, so that they leave the game's numbers alone.
    Random& random() { return random_; }

    /// Has that run each frame in place of the engine, so that it can be timed or drawn.
    using FrameRunner = std::function<void(double seconds, std::span<const InputEvent> input)>;
    void setFrameRunner(FrameRunner runner) { frameRunner_ = std::move(runner); }

    /// Keeps the game from being launched, for a script that shows layouts by themselves.
    void leaveGameOut() { isLaunchSettled_ = true; }
    Ending ending() const { return ending_; }
    void endBy(Ending ending) { ending_ = ending; }
    /// The screen that the script was started with.
    Vec2 startScreenSize() const { return startScreenSize_; }
    /// Takes the game down; fails if that logs an error.
    void endGame();

private:
    void runFrame(std::span<const InputEvent> input);
    void failOnLoggedError();
    void onLogged(Log::Level level, std::string_view line) override;

    std::optional<GameProcess> game_;
    std::function<void()> afterEachFrame_;
    Random random_;
    Vec2 startScreenSize_;
    Vec2 finger_;
    FrameRunner frameRunner_ = Engine::runFrame;
    int64_t frames_ = 0;
    bool isLaunchSettled_ = false;
    Ending ending_ = Ending::None;

    /// Any thread may log.
    std::mutex errorsMutex_;
    std::vector<std::string> allowedErrors_;
    std::optional<std::string> firstError_;
};
