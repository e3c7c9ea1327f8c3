#include "platform/device/engine.h"

#include "platform/audio/audio.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/presence.h"
#include "platform/device/application.h"
#include "platform/device/http.h"
#include "platform/device/immediate_gui.h"
#include "platform/device/preferences.h"
#include "platform/device/window.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <csignal>
#include <thread>

namespace {

/// After a hitch, animations skip no more than this.
constexpr double LONGEST_FRAME_SECONDS = 0.1;
/// When the wall clock moves this much between two frames, the machine slept or its clock was set.
constexpr int64_t CLOCK_JUMP_MS = 5000;
constexpr int PAUSED_POLL_MS = 100;
/// After this many frames that moved nothing and showed what the last did, the game is at rest: it
/// runs a frame only when input comes, or after `RESTING_POLL_MS`, which is soon enough for a
/// countdown's next second or a reply that arrived. With a frame's own length, a rest stays under
/// `LONGEST_FRAME_SECONDS`, so that the frame clock keeps to the wall clock.
constexpr int FRAMES_BEFORE_REST = 3;
constexpr int RESTING_POLL_MS = 80;

bool isGamePaused = false;
volatile std::sig_atomic_t wasSignalled = 0;

/// A phone pauses its apps before it sleeps; a desktop only shows afterwards that it has slept. So
/// the game is paused with the clock put back to when it last ran, and resumed at the true time.
void pauseSince(int64_t lastFrameMs) {
    Clock::setVirtual(lastFrameMs, Clock::utcOffsetMs(lastFrameMs));
    Engine::setPaused(true);
    Clock::setReal();
}

/// Keeps frames to the display's refresh, or to the target rate where the swap does not wait for
/// it. Deadlines follow each other by whole frames, so that the rate holds on average; a frame that
/// ends after its deadline starts the count anew, as one that waited for the display has.
class FramePacer {
public:
    void sleepOutFrame(double framesPerSecond) {
        const std::chrono::duration<double> frame(1.0 / framesPerSecond);
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline_) {
            deadline_ =
                now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
            return;
        }
        std::this_thread::sleep_until(deadline_);
        deadline_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    }

private:
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace

void Engine::runFrame(double deltaSeconds, std::span<const InputEvent> input) {
    MainLoop::beginFrame(deltaSeconds);
    if (!input.empty()) {
        PlayerPresence::noteInput();
    }
    for (const InputEvent& event : input) {
        if (!ImmediateGui::takeInput(event)) {
            Log::guard([&] { UiRoot::handleInput(event); });
        }
    }
    Stage::update();
    ImmediateGui::runPass();
    Stage::lateUpdate();
    Log::guard(UiRoot::layOut);
    MainLoop::endFrame();
}

void Engine::draw(Canvas& canvas) {
    canvas.begin(Screen::size());
    Log::guard([&] { UiRoot::draw(canvas); });
    ImmediateGui::draw(canvas);
}

float Engine::presentIfChanged(Window& window, Canvas& canvas, Canvas& shown) {
    // A frame that changes nothing is not drawn again: at rest, that is nearly all of them. One
    // that changes a little, as a countdown's next second does, or a late picture's arrival, draws
    // that little.
    const std::vector<Rect> changes =
        window.needsPresent() ? std::vector{canvas.area()} : canvas.changesFrom(shown);
    if (changes.empty()) {
        // Pictures on their way go on arriving, to show in a later frame.
        if (Atlas::instance().hasUploads()) {
            Renderer::sendPictures();
        }
        return 0;
    }
    window.present(canvas, changes);
    std::swap(canvas, shown);
    float drawn = 0;
    for (const Rect& box : changes) {
        drawn += box.width() * box.height();
    }
    const Vec2 size = shown.pixelSize();
    return size.x * size.y > 0 ? drawn / (size.x * size.y) : 1;
}

void Engine::setPaused(bool paused) {
    if (paused == std::exchange(isGamePaused, paused)) {
        return;
    }
    Audio::setSuspended(paused);
    if (paused) {
        Log::guard([] { UiRoot::handleInput({InputEvent::Type::Cancel}); });
    }
    Stage::setPaused(paused);
    if (paused) {
        Preferences::flush();
    } else {
        PlayerPresence::noteInput();
        Log::guard([] { Application::focusGained().emit(); });
    }
}

bool Engine::isPaused() {
    return isGamePaused;
}

void Engine::endOnSignals() {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(number, [](int) { wasSignalled = 1; });
    }
}

void Engine::runIn(Window& window) {
    endOnSignals();
    // The canvas being drawn, and the one on the screen.
    Canvas canvas(Canvas::LatePictures::LeftOut);
    Canvas shown(Canvas::LatePictures::LeftOut);
    FramePacer pacer;
    Stopwatch frame;
    int64_t lastFrameMs = Clock::nowMs();
    int stillFrames = 0;
    while (!Application::isQuitting() && !wasSignalled) {
        const int waitMs = isPaused()                          ? PAUSED_POLL_MS
                           : stillFrames >= FRAMES_BEFORE_REST ? RESTING_POLL_MS
                                                               : 0;
        const std::vector<InputEvent> input = window.poll(waitMs);
        const int64_t nowMs = Clock::nowMs();
        if (std::abs(nowMs - lastFrameMs) > CLOCK_JUMP_MS) {
            pauseSince(lastFrameMs);
        }
        lastFrameMs = nowMs;
        setPaused(window.isMinimized());

        const double deltaSeconds = std::min(frame.elapsedSeconds(), LONGEST_FRAME_SECONDS);
        frame.restart();
        if (!isPaused()) {
            runFrame(deltaSeconds, input);
            draw(canvas);
            const bool isChanged = presentIfChanged(window, canvas, shown) > 0;
            const bool isArriving = Atlas::instance().hasUploads();
            stillFrames = isChanged || isArriving || MainLoop::hasMotion() || !input.empty()
                              ? 0
                              : stillFrames + 1;
            pacer.sleepOutFrame(std::min(Application::targetFrameRate(), window.refreshRate()));
        }
    }
}

void Engine::shutDown() {
    setPaused(true);
    Http::abortAll();
    Stage::clear();
    ImmediateGui::shutDown();
    MainLoop::shutDown();
    Audio::close();
    isGamePaused = false;
}
