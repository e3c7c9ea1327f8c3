#include "platform/device/engine.h"

#include "platform/audio/audio.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/base/presence.h"
#include "platform/device/application.h"
#include "platform/device/desktop_notifications.h"
#include "platform/device/http.h"
#include "platform/device/immediate_gui.h"
#include "platform/device/preferences.h"
#include "platform/device/window.h"
#include "platform/render/atlas.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/scene/stage.h"
#include "platform/stand_ins/notification_center.h"
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

namespace {

/// After a hitch, animations skip no more than this.
constexpr double LONGEST_FRAME_SECONDS = 0.1;
/// When the wall clock moves this much between two frames, the machine slept or its clock was set.
constexpr int64_t CLOCK_JUMP_MS = 5000;
constexpr int PAUSED_POLL_MS = 100;
/// After this many frames that moved nothing and showed what the last did, the game is at rest: it
/// runs a frame only when input comes, another thread hands it work (a reply, a decoded picture),
/// or something on the frame clock is due, such as the next second of the countdowns
/// (`MainLoop::nextWake`). It sleeps `SHORTEST_REST_MS` at least, as long as a frame at rest took
/// before, and `LONGEST_REST_MS` at most, for whatever looks now and then without telling when.
constexpr int FRAMES_BEFORE_REST = 3;
constexpr int SHORTEST_REST_MS = 80;
constexpr int LONGEST_REST_MS = 1000;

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

/// How long a rest lasts, unless input or work from another thread ends it.
int restingWaitMs() {
    const double untilDue = (MainLoop::nextWake() - MainLoop::time()) * 1000;
    return int(std::clamp(untilDue, double(SHORTEST_REST_MS), double(LONGEST_REST_MS)));
}

/// Whether the main thread sleeps in `Window::poll`, and so needs waking.
std::atomic<bool> isWaiting = false;

void wakeFromAnyThread() {
    if (isWaiting.exchange(false)) {
        Window::wake();
    }
}

/// Waits up to that long for input, or for work that other threads hand the main thread.
std::vector<InputEvent> pollAtRest(Window& window, int waitMs) {
    isWaiting = true;
    // What was handed over before the flag was up would wake nobody.
    if (MainLoop::hasDeliveries()) {
        waitMs = 0;
    }
    std::vector<InputEvent> input = window.poll(waitMs);
    isWaiting = false;
    return input;
}

/// A reminder that comes due while the player has the game in front needs no desktop to tell it.
void showDueReminders(const Window& window) {
    for (const LocalNotification& due : NotificationCenter::takeNewlyDue()) {
        if (!window.isInFront()) {
            DesktopNotifications::show(due.title, due.text);
        }
    }
    DesktopNotifications::takeReplies();
}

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

void Engine::passRest(double seconds) {
    MainLoop::beginFrame(seconds, MainLoop::Deliveries::DelaysOnly);
    Stage::update();
    Stage::lateUpdate();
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
    MainLoop::setWakeUp(wakeFromAnyThread);
    while (!Application::isQuitting() && !wasSignalled) {
        const bool isResting = !isPaused() && stillFrames >= FRAMES_BEFORE_REST;
        const std::vector<InputEvent> input =
            isPaused() ? window.poll(PAUSED_POLL_MS)
                       : (isResting ? pollAtRest(window, restingWaitMs()) : window.poll());
        const int64_t nowMs = Clock::nowMs();
        if (std::abs(nowMs - lastFrameMs) > CLOCK_JUMP_MS) {
            pauseSince(lastFrameMs);
        }
        lastFrameMs = nowMs;
        setPaused(window.isMinimized());
        showDueReminders(window);

        const double frameRate = std::min(Application::targetFrameRate(), window.refreshRate());
        double elapsed = frame.elapsedSeconds();
        frame.restart();
        if (!isPaused()) {
            if (const double rest = elapsed - 1 / frameRate; isResting && rest > 0) {
                passRest(rest);
                elapsed -= rest;
            }
            runFrame(std::min(elapsed, LONGEST_FRAME_SECONDS), input);
            draw(canvas);
            const bool isChanged = presentIfChanged(window, canvas, shown) > 0;
            const bool isArriving = Atlas::instance().hasUploads();
            stillFrames = isChanged || isArriving || MainLoop::hasMotion() || !input.empty()
                              ? 0
                              : stillFrames + 1;
            pacer.sleepOutFrame(frameRate);
        }
    }
    MainLoop::setWakeUp(nullptr);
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
