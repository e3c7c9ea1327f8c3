/*
 * Plays the game frame by frame on a virtual clock, so that a script's timing does not depend on
 * the machine's speed. A script line is parsed, launches the game if it is the first that plays,
 * and then runs its command. Waits, taps and drags all come down to runFrame, which finishes
 * background work, advances the clock, runs the frame and then fails on a logged error. The
 * listener only stores such an error, as it may be called on another thread; the exception is
 * thrown later, from the driver's own calls.
 */
#include "programs/drive/driver.h"

#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/device/application.h"
#include "platform/device/http.h"
#include "platform/device/immediate_gui.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "programs/drive/script/script.h"

#include <algorithm>
#include <fstream>
#include <sanitizer/common_interface_defs.h>

namespace {

constexpr int FRAMES_OF_A_TAP = 2;
constexpr int FRAMES_OF_A_MOVE = 12;
constexpr Color BACKGROUND = Color::fromRgb(0x4A2752);

} // namespace

Driver::Driver(const DriverOptions& options)
    : random_(options.seed), startScreenSize_(options.screenSize) {
    // Clock, seed, screen and locale are set before game_ is built, so that its construction
    // already sees them.
    Clock::setVirtual(options.nowMs);
    Random::fixStartSeed(options.seed);
    Screen::setSize(options.screenSize);
    Device::setLocale("en-US");
    Http::setOneAtATime(true);
    // The debug menu's button would lie over the game's own.
    ImmediateGui::setEnabled(false);
    // Its `given` commands are cheats.
    game_.emplace(options.dataPath, options.backendUrl, true);
    Log::attach(*this);
}

Driver::~Driver() {
    // The game goes first, while the renderer and this log listener are still there for it.
    game_.reset();
    Renderer::shutDown();
    Log::detach(*this);
}

void Driver::run(std::string_view line) {
    const Phrase phrase = Script::parseCommand(line);
    // The exchange runs only for a Play command and gives the old flag, so the first such line
    // launches the game and later ones do not. Settings that come before it run on a game not yet
    // launched.
    if (phrase.command().role == Command::Role::Play && !std::exchange(isLaunchSettled_, true)) {
        game_->launch();
    }
    phrase.command().run(*this, phrase);
    failOnLoggedError();
}

void Driver::fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

namespace {

std::vector<std::string> missedFigures;

} // namespace

void Driver::noteMissedTarget(const std::string& what) {
    missedFigures.push_back(what);
}

const std::vector<std::string>& Driver::missedTargets() {
    return missedFigures;
}

void Driver::endGame() {
    BackgroundJob::waitForAll();
    game_.reset();
    failOnLoggedError();
}

void Driver::runFrame(std::span<const InputEvent> input) {
    BackgroundJob::waitForAll();
    // The difference of two rounded totals keeps rounding from adding up: the first three frames
    // advance by 16, 17 and 17 ms, and 60 frames make exactly 1000.
    Clock::advance((frames_ + 1) * 1000 / FRAME_RATE - frames_ * 1000 / FRAME_RATE);
    ++frames_;
    frameRunner_(1.0 / FRAME_RATE, input);
    if (afterEachFrame_) {
        afterEachFrame_();
    }
    failOnLoggedError();
}

void Driver::runFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        runFrame({});
    }
}

void Driver::wait(int64_t milliseconds) {
    // Rounds up to whole frames: 16 ms takes one frame and 17 ms takes two.
    runFrames((milliseconds * FRAME_RATE + 999) / 1000);
}

void Driver::waitUntil(const std::function<bool()>& condition, std::string_view what,
                       int64_t patienceMs) {
    // Patience is measured on the virtual clock, so a slow machine does not use it up. A condition
    // that already holds costs no frame.
    const int64_t deadline = Clock::nowMs() + patienceMs;
    while (!condition()) {
        if (Clock::nowMs() >= deadline) {
            fail(fmt::format("waited {} s in vain for: {}", patienceMs / 1000, what));
        }
        runFrames();
    }
}

void Driver::goAway(int64_t milliseconds) {
    Engine::setPaused(true);
    BackgroundJob::waitForAll();
    // The time passes in one jump with no frame in it, so the game meets the whole absence when it
    // resumes.
    Clock::advance(milliseconds);
    Engine::setPaused(false);
    runFrames();
}

void Driver::send(const InputEvent& event) {
    if (event.type == InputEvent::Type::Press || event.type == InputEvent::Type::Move) {
        finger_ = event.position;
    }
    runFrame({&event, 1});
}

void Driver::tap(Vec2 position) {
    send({InputEvent::Type::Press, position});
    runFrames(FRAMES_OF_A_TAP);
    send({InputEvent::Type::Release, position});
    runFrames();
}

void Driver::drag(Vec2 from, Vec2 to) {
    send({InputEvent::Type::Press, from});
    moveFinger(to);
    runFrames(FRAMES_OF_A_TAP);
    send({InputEvent::Type::Release, to});
    runFrames();
}

void Driver::moveFinger(Vec2 to) {
    const Vec2 from = finger_;
    for (int step = 1; step <= FRAMES_OF_A_MOVE; ++step) {
        // The first step is 1/12 of the way, as the finger is already at the start, and the last
        // is 12/12, the target itself.
        send({InputEvent::Type::Move, lerp(from, to, float(step) / FRAMES_OF_A_MOVE)});
    }
}

void Driver::screenshot(const std::string& path) {
    // Sprites change size over the frames that the driver does not draw.
    Canvas canvas(Canvas::LatePictures::Settled);
    Engine::draw(canvas);
    const std::string png = Renderer::drawToImage(canvas, BACKGROUND).encodePng();
    if (!(std::ofstream(path, std::ios::binary) << png << std::flush)) {
        fail("cannot write " + path);
    }
}

void Driver::allowError(std::string prefix) {
    const std::lock_guard lock(errorsMutex_);
    allowedErrors_.push_back(std::move(prefix));
}

void Driver::onLogged(Log::Level level, std::string_view line) {
    const std::lock_guard lock(errorsMutex_);
    const auto allows = [line](const std::string& prefix) { return line.starts_with(prefix); };
    // Keeps the first error only; later ones are dropped until failOnLoggedError has taken it.
    if (level == Log::Level::Error && !firstError_ &&
        std::ranges::none_of(allowedErrors_, allows)) {
        firstError_ = line;
#if __has_feature(address_sanitizer)
        __sanitizer_print_stack_trace();
#endif
    }
}

void Driver::failOnLoggedError() {
    const std::lock_guard lock(errorsMutex_);
    // Taking the error also clears it, so that it is reported once.
    if (const std::optional<std::string> error = std::exchange(firstError_, std::nullopt)) {
        fail("the game logged an error: " + *error);
    }
}
