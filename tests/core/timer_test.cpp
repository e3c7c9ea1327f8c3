/*
 * Drives timers, thread hand-overs, awaited callbacks and signals frame by frame and checks the
 * order in which they call back. Callbacks append letters to the notes shared by the fixture, and
 * notesAfter marks the frame boundaries, so one string shows both what ran and when. The fail
 * callback throws, which shows where an exception is logged and the rest goes on, and where it
 * reaches the caller.
 */
#include "core/callbacks/awaitable_callback.h"
#include "core/callbacks/callback_utilities.h"
#include "core/timer/each_second.h"
#include "core/timer/separate_thread.h"
#include "core/timer/ui_thread.h"
#include "framework/subjects/subject_helpers.h"
#include "platform/base/main_loop.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using testing::ElementsAre;

class TimerTest : public GameTest {
protected:
    CallbackVoid note(char letter) {
        return [this, letter] { notes += letter; };
    }

    /// The notes so far, with a '|' after each of that many further frames.
    std::string notesAfter(int frames) {
        for (; frames > 0; --frames) {
            runFrames();
            notes += '|';
        }
        return notes;
    }

    static void fail() { throw std::runtime_error("broken"); }

    std::string notes;
};

TEST_F(TimerTest, SecondsTickFromOneSecondAfterTheStart) {
    const auto& seconds = SubjectGenerators::eachSecond();
    // Sixty frames make a second and the count starts at 1. After 59 frames it is still 1; after
    // 59 + 1 + 120 = 180 frames three seconds have passed and it is 4.
    runFrames(59);
    EXPECT_EQ(seconds.value(), 1);
    runFrames(1 + 120);
    EXPECT_EQ(seconds.value(), 4);
}

TEST_F(TimerTest, NextFrameCallbacksWaitAWholeFrameAndSurviveEachOther) {
    EachSecond::onNextFrame([this] { EachSecond::onNextFrame(note('B')); });
    EachSecond::onNextFrame(fail);
    EachSecond::onNextFrame(note('A'));
    // This one is queued in the first frame, before the timer object's turn.
    callCallbackAfterAction(nextFrame(), [this] { EachSecond::onNextFrame(note('C')); });
    // In the first frame C is queued, then the timer's turn queues B, logs the failure and notes
    // A. Both new callbacks wait for the second frame and run in the order they were queued, C
    // before B.
    EXPECT_EQ(notesAfter(3), "A|CB||");
    EXPECT_EQ(takeErrors().size(), 1U);
}

TEST_F(TimerTest, AWaitInAnObjectDiesWithIt) {
    Component& host = Stage::createWith<Component>("host");
    EachSecond::waitSecondsInObject(host, 0.5F, note('A'));
    EachSecond::waitSeconds(0.5F, note('B'));
    host.sceneObject().destroy();
    runFor(1);
    EXPECT_EQ(notes, "B");
}

TEST_F(TimerTest, CallbacksFromAnotherThreadRunOneAFrame) {
    // The instance is created here, on the main thread, before another thread queues anything.
    EachSecond::Instance();
    std::thread([this] {
        EXPECT_FALSE(UIThread::isUiThread());
        UIThread::switchToUiThread(note('A'));
        UIThread::switchToUiThread(fail);
        UIThread::switchToUiThread(note('B'));
    }).join();
    // The first frame delivers nothing. A runs in the second, the failing callback uses up the
    // third and B runs in the fourth.
    EXPECT_EQ(notesAfter(4), "|A||B|");
    EXPECT_EQ(takeErrors().size(), 1U);
}

TEST_F(TimerTest, AWorkersFailureReachesTheMainThread) {
    await(runRoutine(
        SeparateThread::executeInSeparateThreadAndWait(fail, [this](std::exception_ptr failure) {
            // The letter is set only if the failure arrived and the callback runs on the main
            // thread.
            notes = failure && UIThread::isUiThread() ? "A" : "";
        })));
    EXPECT_EQ(notes, "A");
}

TEST_F(TimerTest, AGuardedOperationAnswersExactlyOnce) {
    std::vector<int> answers;
    const auto hear = [&](int answer) { answers.push_back(answer); };
    CallbackUtilities::callMethodWithCallback<int>([](auto) { fail(); }, hear, -1);
    // The answer 5 is given before the failure, so the fallback of -1 comes too late: it is
    // refused and reported as the third error.
    CallbackUtilities::callMethodWithCallback<int>([](auto done) { done(5), fail(); }, hear, -1);
    EXPECT_THAT(answers, ElementsAre(-1, 5));
    EXPECT_THAT(takeErrors(), ElementsAre("broken", "broken", "Callback is called more than once"));
}

TEST_F(TimerTest, ACancelledWaitDropsItsCallbackQuietly) {
    const CancellationSource source;
    const AwaitableCallback<int> cancelled(source.token());
    const AwaitableCallback<int> answered;
    callCallbackAfterAction(cancelled.Wait(), note('A'));
    callCallbackAfterAction(answered.Wait(), [this](int value) { notes += std::to_string(value); });
    source.cancel();
    cancelled.CallCallback(1);
    answered.CallCallback(2);
    // A second answer is ignored, so 3 is not noted.
    answered.CallCallback(3);
    EXPECT_EQ(notes, "2");
}

TEST_F(TimerTest, ASignalFiresOverTheListenersItStartedWith) {
    const auto owner = makeRef<Object>();
    auto signal = std::make_unique<SignalInt>();
    SignalInt chained;
    chained.AddListener(nullptr, [this](int value) { notes += std::to_string(value); });
    // The first Invoke removes both of the owner's listeners, yet the chained one still hears 1.
    // The second Invoke destroys the signal in its first listener and still reaches B, so an
    // Invoke must not depend on the signal outliving it.
    signal->AddListener(owner.get(), [&] {
        signal->RemoveListener(owner.get());
        signal->AddListener(nullptr, [&] { signal.reset(); });
        signal->AddListener(nullptr, note('B'));
    });
    signal->AddListener(owner.get(), chained);
    signal->Invoke(1);
    signal->Invoke(2);
    EXPECT_EQ(notes, "1B");
}

TEST_F(TimerTest, ASignalSkipsGoneOwnersAndStopsAtAnException) {
    SignalVoid signal;
    const Ref<SceneObject> gone = Stage::createObject("gone");
    signal.AddListener(gone.get(), note('A'));
    signal.AddListener(nullptr, note('B'));
    signal.AddListener(nullptr, fail);
    signal.AddListener(nullptr, note('C'));
    gone->destroy();
    runFrames();
    // The exception leaves Invoke instead of being logged, and C is never reached.
    EXPECT_THROW(signal.Invoke(), std::runtime_error);
    EXPECT_EQ(notes, "B");
}

} // namespace
