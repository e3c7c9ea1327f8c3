/*
 * Lets scripts pass time, leave the game for a while, wait for a condition or end the run, by
 * handing each phrase to the driver.
 */
#include "platform/base/clock.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

namespace {

void wait(Driver& driver, const Phrase& phrase) {
    driver.wait(phrase.milliseconds(0));
}

void goAway(Driver& driver, const Phrase& phrase) {
    driver.goAway(phrase.milliseconds(0));
}

void waitUntil(Driver& driver, const Phrase& phrase) {
    // The condition is evaluated again at each call of the lambda; its text tells the driver what
    // was awaited.
    driver.waitUntil([&] { return phrase.holds(0); }, phrase.text(0));
}

void endLife(Driver& driver, const Phrase& phrase) {
    // The word that matched decides; anything but "crash" is a restart.
    driver.endBy(phrase.text(0) == "crash" ? Driver::Ending::Crash : Driver::Ending::Restart);
}

const Command COMMANDS[] = {
    {"wait DURATION", wait},
    {"away DURATION", goAway},
    {"until CONDITION", waitUntil},
    {"restart|crash", endLife, Command::Role::Aside},
};

const StateKey NOW{"now", [] { return CivilTime::utc(Clock::nowMs()).toString(); },
                   StateKey::When::Always};

} // namespace
