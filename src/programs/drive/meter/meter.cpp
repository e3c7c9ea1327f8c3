/*
 * Runs each frame of the game in three measured steps, update, draw and present, and sorts the CPU
 * they took into several tallies: all frames, the worst one, the opening of pop-ups, and moves on
 * the board. Costs are differences between readings of the CPU clocks, so whatever must not count
 * is done before the first reading or after the last. On request, what the window shows is also
 * compared with the same frame drawn whole.
 */
#include "programs/drive/meter/meter.h"

#include "app/scenes/pop_up.h"
#include "platform/base/main_loop.h"
#include "platform/device/application.h"
#include "platform/device/engine.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fmt/core.h>
#include <utility>

namespace {

double milliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    // For instance, 2 s and 500,000 ns give 2000.5 ms.
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

/// The CPU that the process and its main thread have taken so far. With a graphics card played by
/// software, the drawing runs on the driver's own threads, and only the process's count holds it.
Meter::Cost cpuSoFar() {
    return {milliseconds(CLOCK_PROCESS_CPUTIME_ID), milliseconds(CLOCK_THREAD_CPUTIME_ID)};
}

Meter::Cost operator-(const Meter::Cost& later, const Meter::Cost& earlier) {
    return {later.processMs - earlier.processMs, later.mainMs - earlier.mainMs};
}

Meter::Cost& operator+=(Meter::Cost& sum, const Meter::Cost& more) {
    sum = {sum.processMs + more.processMs, sum.mainMs + more.mainMs};
    return sum;
}

/// A window on the display where there is one, as the game opens it; otherwise one that nobody
/// sees.
Window openMeasuredWindow() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. The variable for SDL must be set before the window is
    // constructed, as the video driver is chosen when SDL's video starts.
    if (!display || !*display) {
        setenv("SDL_VIDEODRIVER", "offscreen", true);
    }
    return Window("Glamfold", Screen::size());
}

std::string describeBoard() {
    return GameState::isLoaded() ? GameState::at("board").ToString() : "";
}

} // namespace

Meter::Meter() : window_(openMeasuredWindow()) {
    canvas_.begin(Screen::size());
    window_.poll();
    // This first present happens outside runFrame, so it appears in no tally.
    window_.present(canvas_, std::vector{canvas_.area()});
}

void Meter::runFrame(double seconds, std::span<const InputEvent> input) {
    // Only the first event is looked at, so a release that comes later in the same input is not
    // considered as a move.
    const bool isRelease = !input.empty() && input.front().type == InputEvent::Type::Release;
    // The board is described before the clock starts, since turning it into text would otherwise
    // be charged to the frame.
    const std::string boardBefore = isRelease ? describeBoard() : "";

    // Marking every root as changed makes the update lay out everything. It is done before the
    // readings, so that only the layout itself is measured.
    if (laysOutWholly_) {
        for (const Ref<SceneObject>& root : Stage::roots()) {
            root->noteLayoutChange();
        }
    }
    const UiRoot::LayoutCost layoutBefore = UiRoot::layoutCost();
    const Cost start = cpuSoFar();
    Engine::runFrame(seconds, input);
    const Cost update = cpuSoFar() - start;
    const UiRoot::LayoutCost layoutAfter = UiRoot::layoutCost();
    layout_.frames += 1;
    layout_.objects += layoutAfter.objects - layoutBefore.objects;
    layout_.updateMs += update.mainMs;
    layout_.layoutMs += layoutAfter.cpuMs - layoutBefore.cpuMs;
    Engine::draw(canvas_);
    // Each reading counts from `start`, so the parts come from subtraction. With 5 ms after the
    // update, 9 after drawing and 12 after the present, the parts are 5, 4 and 3.
    const Cost drawn = cpuSoFar() - start;
    const bool isChecked = checksPresents_;
    const float drawnShare = Engine::presentIfChanged(window_, canvas_, shown_);
    const bool isPresented = drawnShare > 0;
    const Cost frame = cpuSoFar() - start;
    // The frame's cost has been read by now, so the slow comparison stays out of it. Presents that
    // drew the whole window are checked too.
    if (isPresented && isChecked) {
        checkPresent(drawnShare < 1);
    }
    ++frames_.count;
    frames_.presented += isPresented ? 1 : 0;
    frames_.presentedInPart += isPresented && drawnShare < 1 ? 1 : 0;
    // Adds up shares: a whole present and one of a quarter make 1.25 windows.
    frames_.windowsDrawn += drawnShare;
    frames_.overBudget += frame.processMs > FRAME_BUDGET_MS ? 1 : 0;
    frames_.all += frame;
    if (frame.processMs > frames_.worst.processMs) {
        frames_.worst = frame;
        frames_.worstUpdate = update;
        frames_.worstDraw = drawn - update;
        frames_.worstPresent = frame - drawn;
    }
    noteOpenings(frame);

    // A release that leaves the board as it was is no move. What is kept is the update's cost,
    // without drawing and presenting.
    if (isRelease && describeBoard() != boardBefore) {
        moves_.push_back(update);
    }
}

// Gives each open pop-up an age in frames and, while it is within its first Driver::FRAME_RATE
// frames, keeps the costliest frame under its root's name. Reopening a pop-up adds to the same
// entry.
void Meter::noteOpenings(Cost frame) {
    // Built anew in each frame, so a pop-up that has closed drops out and starts again at age 1
    // when it returns.
    std::map<std::string, int> ages;
    for (const Ref<SceneObject>& root : Stage::roots()) {
        if (!root->component<PopUp>()) {
            continue;
        }
        const int age = ages[root->name()] = popUpAges_[root->name()] + 1;
        if (age <= Driver::FRAME_RATE) {
            Cost& worst = openings_[root->name()];
            // At age 1, `lastFrame_` is the frame before the pop-up was first seen here. The
            // choice goes by the process's time, and the main thread's time comes along from that
            // same frame.
            for (const Cost& each : {frame, lastFrame_}) {
                worst = each.processMs > worst.processMs ? each : worst;
            }
        }
    }
    popUpAges_ = std::move(ages);
    lastFrame_ = frame;
}

// Compares the window's pixels with `shown_` drawn whole, and fails with the number of differing
// pixels and the box around them.
void Meter::checkPresent(bool isInPart) {
    const Image shown = window_.shownPixels();
    const Image whole = window_.drawnWhole(shown_);
    ++checked_;
    checkedInPart_ += isInPart ? 1 : 0;
    if (shown.pixels == whole.pixels) {
        return;
    }
    int differing = 0;
    // Starts inside out, so that the first differing pixel sets all four sides. The far sides lie
    // one past the pixel: a lone one at 3, 4 is reported as from 3 4 to 4 5.
    Rect bounds{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (std::memcmp(shown.pixel(x, y), whole.pixel(x, y), Image::CHANNELS) != 0) {
                ++differing;
                bounds = bounds.united({{float(x), float(y)}, {float(x + 1), float(y + 1)}});
            }
        }
    }
    Driver::fail(fmt::format("the present differs from the frame drawn whole in {} pixels, from "
                             "{:.0f} {:.0f} to {:.0f} {:.0f} (from the top left)",
                             differing, bounds.min.x, bounds.min.y, bounds.max.x, bounds.max.y));
}
