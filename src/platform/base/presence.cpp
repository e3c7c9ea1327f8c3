/*
 * Notes the main loop's time at each input; until the first one, absence counts from time 0.
 */
#include "platform/base/presence.h"

#include "platform/base/main_loop.h"

namespace {

double lastInput = 0;

} // namespace

namespace PlayerPresence {

void noteInput() {
    lastInput = MainLoop::time();
}

bool isAway() {
    return MainLoop::hasReached(lastInput + SECONDS_BEFORE_AWAY);
}

} // namespace PlayerPresence
