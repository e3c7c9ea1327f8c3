#include "core/loading/loading_timer.h"

#include "core/timer/each_second.h"
#include "core/util/process_wide.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"

namespace {

/// Timed on the platform's clock, so that a run on a virtual clock pauses alike on every machine.
struct FrameBudget {
    int64_t frame = -1;
    int64_t startTime = 0;
};

} // namespace

namespace LoadingTimer {

void resetTime() {
    FrameBudget& budget = processWide<FrameBudget>();
    if (budget.frame != MainLoop::frameCount()) {
        budget = {MainLoop::frameCount(), Clock::nowMs()};
    }
}

bool isTimeForPause() {
    resetTime();
    return Clock::nowMs() - processWide<FrameBudget>().startTime >= MAX_MILLISECONDS_FOR_LOADING;
}

Task<void> makeAPause() {
    if (isTimeForPause()) {
        co_await nextFrame();
        resetTime();
    }
}

Routine getPauseBreak() {
    co_yield NextFrame{};
    resetTime();
}

void onNextFrame(CallbackVoid callback) {
    if (callback) {
        EachSecond::onNextFrame([callback] {
            resetTime();
            callback();
        });
    }
}

} // namespace LoadingTimer
