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
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>
#include <utility>

namespace {

double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

double residentMegabytes() {
    // Read in every frame, so kept open.
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char text[128] = {};
    long mappedPages = 0;
    long residentPages = 0;
    if (pread(statm, text, sizeof text - 1, 0) > 0) {
        std::sscanf(text, "%ld %ld", &mappedPages, &residentPages);
    }
    return double(residentPages * sysconf(_SC_PAGESIZE)) / 1e6;
}

Window openUnseenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    return Window("Glamfold", Screen::size());
}

std::string describeBoard() {
    return GameState::isLoaded() ? GameState::at("board").ToString() : "";
}

} // namespace

Meter::Meter() : window_(openUnseenWindow()) {
    canvas_.begin(Screen::size());
    window_.poll();
    window_.present(canvas_, std::vector{canvas_.area()});
    emptyWindowMegabytes_ = residentMegabytes();
}

void Meter::runFrame(double seconds, std::span<const InputEvent> input) {
    const bool isRelease = !input.empty() && input.front().type == InputEvent::Type::Release;
    const std::string boardBefore = isRelease ? describeBoard() : "";

    if (laysOutWholly_) {
        for (const Ref<SceneObject>& root : Stage::roots()) {
            root->noteLayoutChange();
        }
    }
    const UiRoot::LayoutCost layoutBefore = UiRoot::layoutCost();
    const double start = threadMilliseconds();
    Engine::runFrame(seconds, input);
    const double updateMs = threadMilliseconds() - start;
    const UiRoot::LayoutCost layoutAfter = UiRoot::layoutCost();
    layout_.frames += 1;
    layout_.objects += layoutAfter.objects - layoutBefore.objects;
    layout_.updateMs += updateMs;
    layout_.layoutMs += layoutAfter.cpuMs - layoutBefore.cpuMs;
    Engine::draw(canvas_);
    const double drawnMs = threadMilliseconds() - start;
    const bool isChecked = checksPresents_;
    const float drawnShare = Engine::presentIfChanged(window_, canvas_, shown_);
    const bool isPresented = drawnShare > 0;
    const double frameMs = threadMilliseconds() - start;
    if (isPresented && isChecked) {
        checkPresent(drawnShare < 1);
    }
    ++frames_.count;
    frames_.presented += isPresented ? 1 : 0;
    frames_.presentedInPart += isPresented && drawnShare < 1 ? 1 : 0;
    frames_.windowsDrawn += drawnShare;
    frames_.overBudget += frameMs > FRAME_BUDGET_MS ? 1 : 0;
    if (frameMs > frames_.worstMs) {
        frames_.worstMs = frameMs;
        frames_.worstUpdateMs = updateMs;
        frames_.worstDrawMs = drawnMs - updateMs;
        frames_.worstPresentMs = frameMs - drawnMs;
    }
    noteOpenings(frameMs);
    peakMegabytes_ = std::max(peakMegabytes_, residentMegabytes());

    if (isRelease && describeBoard() != boardBefore) {
        moves_.push_back(updateMs);
    }
}

void Meter::noteOpenings(double milliseconds) {
    std::map<std::string, int> ages;
    for (const Ref<SceneObject>& root : Stage::roots()) {
        if (!root->component<PopUp>()) {
            continue;
        }
        const int age = ages[root->name()] = popUpAges_[root->name()] + 1;
        if (age <= Driver::FRAME_RATE) {
            double& worst = openings_[root->name()];
            worst = std::max({worst, milliseconds, lastFrameMs_});
        }
    }
    popUpAges_ = std::move(ages);
    lastFrameMs_ = milliseconds;
}

void Meter::checkPresent(bool isInPart) {
    const Image shown = window_.shownPixels();
    const Image whole = window_.drawnWhole(shown_);
    ++checked_;
    checkedInPart_ += isInPart ? 1 : 0;
    if (shown.pixels == whole.pixels) {
        return;
    }
    int differing = 0;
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

double Meter::takePeakAboveEmptyWindow() {
    return std::exchange(peakMegabytes_, 0) - emptyWindowMegabytes_;
}
