#include "platform/base/clock.h"
#include "programs/drive/driver.h"
#include "programs/drive/player/robot_player.h"
#include "programs/drive/script/phrase.h"

namespace {

using Reach = RobotPlayer::Reach;

template <Reach reach>
void playUntil(Driver& driver, const Phrase& phrase) {
    RobotPlayer player(driver, reach);
    // Also looked at between the pause and the act, or a pop-up that comes to rest in the pause
    // would be answered before the condition ever saw it.
    const auto holds = [&] { return phrase.holds(0); };
    while (!holds()) {
        player.takeTurn(holds);
    }
}

/// Stops after the first turn that ends at that time or later, so that a cut can fall anywhere.
template <Reach reach>
void playFor(Driver& driver, const Phrase& phrase) {
    const std::int64_t end = Clock::nowMs() + phrase.milliseconds(0);
    RobotPlayer player(driver, reach);
    while (Clock::nowMs() < end) {
        player.takeTurn();
    }
}

const Command COMMANDS[] = {
    {"play until CONDITION", playUntil<Reach::AnyScene>},
    {"play for DURATION", playFor<Reach::AnyScene>},
    {"play here until CONDITION", playUntil<Reach::ThisScene>},
    {"play here for DURATION", playFor<Reach::ThisScene>},
};

} // namespace
