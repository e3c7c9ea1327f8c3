#include "support/harness.h"

#include "core/util/process_wide.h"
#include "game/startup/game_wiring.h"
#include "platform/base/arithmetic.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "platform/base/presence.h"
#include "platform/base/random.h"
#include "platform/base/strings.h"
#include "platform/device/bundles.h"
#include "platform/device/http.h"
#include "platform/device/preferences.h"
#include "platform/render/atlas.h"
#include "platform/scene/stage.h"
#include "platform/ui/ui_root.h"

#include <algorithm>

namespace {

constexpr int FRAME_RATE = 60;

} // namespace

Harness::Harness() {
    GameWiring::connect();
    Clock::setVirtual(START_TIME);
    Random::fixStartSeed(1);
    // Each test is a new game, with the player at it.
    PlayerPresence::noteInput();
    Log::setPrintedLevel(Log::Level::Error);
    Log::attach(*this);
}

Harness::~Harness() {
    reset();
    Log::detach(*this);
}

void Harness::reset() {
    endProcess();
    Preferences::deleteAll();
}

void Harness::endProcess() {
    Http::abortAll();
    Http::setConnectivity(Http::Connectivity::Online);
    Bundles::setHosting(Bundles::Hosting::Installed);
    Stage::clear();
    MainLoop::shutDown();
    ProcessWideSlot::resetAll();
    // The atlas outlives a process here, but not the moments in which that process let its
    // pictures be late: the next one awaits what it shows first.
    Atlas::instance().endLateness();
    // Contexts that ended with their owners may have started something new.
    MainLoop::shutDown();
}

void Harness::runFrames(int count) {
    for (int i = 0; i < count; ++i, ++frames_) {
        BackgroundJob::waitForAll();
        Clock::advance((frames_ + 1) * 1000 / FRAME_RATE - frames_ * 1000 / FRAME_RATE);
        MainLoop::beginFrame(1.0 / FRAME_RATE);
        Stage::update();
        Stage::lateUpdate();
        UiRoot::layOut();
        MainLoop::endFrame();
    }
}

void Harness::runFor(double seconds) {
    runFrames(Math::roundToInt(seconds * FRAME_RATE));
}

std::vector<std::string> Harness::takeErrors() {
    return std::exchange(errors_, {});
}

bool Harness::hasLogged(std::string_view text) const {
    return std::ranges::any_of(
        lines_, [&](const std::string& line) { return Strings::contains(line, text); });
}

void Harness::onLogged(Log::Level level, std::string_view line) {
    lines_.emplace_back(line);
    if (level == Log::Level::Error) {
        errors_.emplace_back(line);
    }
}
