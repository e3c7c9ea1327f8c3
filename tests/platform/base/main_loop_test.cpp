/*
 * Checks how long a game at rest may sleep and what ends the sleep: a delay, a moment given to
 * wakeBy, polling in every frame, or work handed over by other threads. The first test reads the
 * allowed rest after running frames. The second lets a rest pass through Engine::passRest and
 * looks at what was run by it and what was left for the next frame.
 */
#include "platform/base/background.h"
#include "platform/base/main_loop.h"
#include "platform/device/engine.h"
#include "support/game_test.h"

#include <atomic>
#include <cmath>

namespace {

// Atomic because a background job that finishes may call the wake-up from its own thread.
std::atomic<int> wakeUps = 0;

class MainLoopTest : public GameTest {
protected:
    MainLoopTest() {
        wakeUps = 0;
        MainLoop::setWakeUp([] { ++wakeUps; });
    }
    // The wake-up belongs to MainLoop as a whole, so it is removed lest it outlive this fixture.
    ~MainLoopTest() override { MainLoop::setWakeUp(nullptr); }

    /// How long a game at rest may sleep after this frame, in seconds of the frame clock.
    static double restAfterFrame() { return MainLoop::nextWake() - MainLoop::time(); }
};

TEST_F(MainLoopTest, ARestEndsByTheNextDelayOrToldMomentAndNeverForWhatOnlyInputEnds) {
    bool isTouched = false;
    const Task<void> touched = idleUntil([&isTouched] { return isTouched; });
    runFrames();
    const double beforeAny = restAfterFrame();
    EXPECT_GT(beforeAny, 0.01) << "asking for input wakes nobody";

    const Task<void> later = delaySeconds(0.4f);
    runFrames();
    // The frame just run used 1/60 s of the delay, which leaves about 0.383 s.
    EXPECT_NEAR(restAfterFrame(), 0.4 - 1.0 / 60, 1e-3);
    MainLoop::wakeBy(MainLoop::time() + 0.1);
    EXPECT_NEAR(restAfterFrame(), 0.1, 1e-6) << "a moment told in the frame comes first";

    // waitUntil asks its condition in every frame, unlike idleUntil above, so no rest is left.
    const Task<void> polled = waitUntil([] { return false; });
    runFrames();
    EXPECT_NEAR(restAfterFrame(), 0, 1e-6) << "what asks in every frame keeps the frames coming";

    isTouched = true;
    runFrames();
    EXPECT_TRUE(touched.isDone());
}

TEST_F(MainLoopTest, ARestPassesInAFrameOfItsOwnThatLeavesWhatOtherThreadsHandedOverToTheNext) {
    bool isDelivered = false;
    MainLoop::post([&isDelivered] { isDelivered = true; });
    EXPECT_EQ(wakeUps, 1);
    EXPECT_TRUE(MainLoop::hasDeliveries());
    const Task<void> due = delaySeconds(0.3f);

    const double before = MainLoop::time();
    // Half a second passes in one step, beyond the 0.3 s delay, so that task is done while the
    // posted call still waits.
    Engine::passRest(0.5);
    EXPECT_DOUBLE_EQ(MainLoop::time() - before, 0.5);
    EXPECT_TRUE(due.isDone());
    EXPECT_FALSE(isDelivered);
    runFrames();
    EXPECT_TRUE(isDelivered);
    EXPECT_FALSE(MainLoop::hasDeliveries());

    bool isJobDelivered = false;
    BackgroundJob::run([] {}, [&isJobDelivered] { isJobDelivered = true; });
    // This waits for the work alone; the completion callback still needs a frame to run.
    BackgroundJob::waitForAll();
    EXPECT_EQ(wakeUps, 2) << "a finished job wakes the main thread too";
    EXPECT_TRUE(MainLoop::hasDeliveries());
    runFrames();
    EXPECT_TRUE(isJobDelivered);
}

} // namespace
