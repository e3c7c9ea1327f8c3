#include "platform/audio/audio.h"
#include "platform/base/main_loop.h"
#include "platform/render/kept_pictures.h"
#include "platform/render/sprite.h"
#include "programs/drive/driver.h"
#include "programs/drive/meter/meter.h"
#include "programs/drive/player/robot_player.h"
#include "programs/drive/script/phrase.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr double FRAME_MS = 1000.0 / Driver::FRAME_RATE;
constexpr double MOVE_TARGET_MS = 2;
constexpr double OPENING_TARGET_MS = 16;
constexpr double MEMORY_TARGET_MB = 150;
/// Flat is: the last third of a run peaks no higher above the first than this.
constexpr double GROWTH_TARGET_MB = 5;

/// The driver owns it, so that its window outlives the game.
std::weak_ptr<Meter> currentMeter;

Meter& meter() {
    if (currentMeter.expired()) {
        Driver::fail("nothing is measured before 'measure on'");
    }
    return *currentMeter.lock();
}

void report(std::string_view what, double figure, double target, std::string_view unit) {
    const std::string share =
        unit == "ms" ? fmt::format("{:.0f}% of a frame", 100 * figure / FRAME_MS) : "";
    fmt::print("{:<56}{:>7.2f} {}  at most {:>4} {}  {:<7}{}\n", what, figure, unit, target, unit,
               figure <= target ? "ok" : "MISSED", share);
}

void startMeasuring(Driver& driver, const Phrase&) {
    const auto started = std::make_shared<Meter>();
    currentMeter = started;
    driver.setFrameRunner(std::bind_front(&Meter::runFrame, started));
    // A device that takes the sound as fast as it plays, as a real one does, so that what playing
    // costs is counted; the dummy device takes none.
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", true);
    Audio::open();
}

void reportPopUps(Driver&, const Phrase&) {
    for (const auto& [name, worstMs] : meter().openings()) {
        report("Worst frame of opening " + name, worstMs, OPENING_TARGET_MS, "ms");
    }
}

void reportMoves() {
    std::vector<double> moves = meter().moves();
    if (moves.empty()) {
        Driver::fail("no move was made");
    }
    std::ranges::sort(moves);
    report(fmt::format("A move with every listener, median of {}", moves.size()),
           moves[moves.size() / 2], MOVE_TARGET_MS, "ms");
    report("A move with every listener, 99th percentile", moves[moves.size() * 99 / 100],
           MOVE_TARGET_MS, "ms");
}

/// Counts only the time in which frames run, not that in which the player is away.
void measurePlay(Driver& driver, const Phrase& phrase) {
    const double start = MainLoop::time();
    const double secondsPerThird = double(phrase.milliseconds(0)) / 1000 / 3;
    RobotPlayer player(driver);
    double peaks[3] = {};
    meter().takePeakAboveEmptyWindow();
    meter().takeFrames();
    const Sprite::Decodes decodesBefore = Sprite::decodes();
    for (int third = 0; third < 3; third = int((MainLoop::time() - start) / secondsPerThird)) {
        player.takeTurn();
        peaks[third] = std::max(peaks[third], meter().takePeakAboveEmptyWindow());
    }
    const Meter::Frames frames = meter().takeFrames();
    const Sprite::Decodes decodes = Sprite::decodes();

    reportMoves();
    const KeptPictures::Figures kept = KeptPictures::instance().figures();
    fmt::print("{} frames, {} of them presented, {} decodes of pictures ({} before)\n",
               frames.count, frames.presented, decodes.total - decodesBefore.total,
               decodesBefore.total);
    fmt::print("{} pictures unpacked again from the {:.1f} MB of decoded ones kept packed\n",
               kept.unpackings, double(kept.packedBytes) / 1e6);
    report("Frames over 16 ms of CPU: update, draw and present", double(frames.overBudget), 0,
           "frames");
    report("The worst frame", frames.worstMs, Meter::FRAME_BUDGET_MS, "ms");
    report(fmt::format("Decodes of the most decoded picture, {}", decodes.mostDecoded),
           decodes.most, 1, "times");
    report(fmt::format("Memory above an empty window, peak in {} of play", phrase.text(0)),
           std::ranges::max(peaks), MEMORY_TARGET_MB, "MB");
    report("Its growth from the first third to the last", peaks[2] - peaks[0], GROWTH_TARGET_MB,
           "MB");
}

/// Nobody touches the game: frames that show nothing new are not presented, as in a window.
void measureRest(Driver& driver, const Phrase& phrase) {
    const int64_t milliseconds = phrase.milliseconds(0);
    meter().takeFrames();
    driver.wait(milliseconds);
    const Meter::Frames frames = meter().takeFrames();
    report(fmt::format("Presented frames a second, {} without a touch", phrase.text(0)),
           double(frames.presented) * 1000 / double(milliseconds), 1, "frames");
}

const Command COMMANDS[] = {
    {"measure rest for DURATION", measureRest},
    {"measure on", startMeasuring, Command::Role::Setting},
    {"measure play for DURATION", measurePlay},
    {"print openings", reportPopUps},
};

} // namespace
