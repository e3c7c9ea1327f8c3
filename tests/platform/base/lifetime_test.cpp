/*
 * Pins down how long objects live while listeners, callbacks, tasks and routines refer to them,
 * and what ends those in turn. Shop is the object under test, with coroutines that change its
 * total so that progress can be read from outside. Frames are run by hand, because an object whose
 * last reference is dropped may stay until the next frame. The fixture compares the number of live
 * objects before and after a test, so a leak in any of them fails it.
 */
#include "platform/base/background.h"
#include "platform/base/event.h"
#include "platform/base/main_loop.h"
#include "platform/base/object_lifetimes.h"
#include "platform/base/routine.h"
#include "support/game_test.h"

namespace {

struct Shop : Object {
    Task<int> buy(Task<int> payment) {
        total += co_await payment;
        co_return total;
    }

    Routine count() {
        ++total;
        co_yield NextFrame{};
        // Yielding another routine runs it to its end first, so total becomes 100 only after the
        // half second in countSlowly.
        co_yield countSlowly();
        total = 100;
    }

    Routine countSlowly() {
        ++total;
        co_yield WaitSeconds{0.5f};
    }

    Event<int> onSold;
    int total = 0;
};

class LifetimeTest : public GameTest {
protected:
    void TearDown() override {
        // One more frame lets pending releases happen before the objects are counted.
        runFrames();
        EXPECT_EQ(ObjectLifetimes::liveCount(), objectsBefore_);
        GameTest::TearDown();
    }

private:
    // Taken after the GameTest base is constructed and before the test body runs, so objects made
    // by that base constructor are not mistaken for leaks.
    std::size_t objectsBefore_ = ObjectLifetimes::liveCount();
};

TEST_F(LifetimeTest, AHandlerMayDropItsOwnOwner) {
    Ref<Shop> shop = makeRef<Shop>();
    const Weak<Shop> weak = shop;
    // A plain pointer is needed because the first handler empties shop in the middle of the emit.
    Shop* self = shop.get();
    shop->onSold.add(self, [&](int) { shop = nullptr; });
    shop->onSold.add(self, [self](int price) { self->total += price; });

    self->onSold.emit(7);
    // The second handler still ran, 0 + 7, although the first had dropped the last Ref. The object
    // goes in the next frame.
    EXPECT_EQ(weak->total, 7);
    runFrames();
    EXPECT_FALSE(weak);
    EXPECT_THROW(shop->total = 0, std::logic_error);
}

TEST_F(LifetimeTest, ListenersEndWithTheirOwnerAndCallbacksKeepTheirs) {
    const Ref<Shop> shop = makeRef<Shop>();
    int heard = 0;
    Callback<void()> keeping;
    Callback<void()> watching;
    {
        const Ref<Shop> owner = makeRef<Shop>();
        shop->onSold.add(owner.get(), [&](int) { ++heard; });
        // This callback holds its owner strongly, while the one from weakly does not.
        keeping = {owner.get(), [] {}};
        watching = weakly(owner.get(), [&] { ++heard; });
    }
    for (int round = 0; round < 2; ++round) {
        runFrames();
        shop->onSold.emit(1);
        watching();
        // In the first round the listener and the watching callback add one each. Clearing keeping
        // then frees the owner, so the second round adds nothing and the count stays 2.
        EXPECT_EQ(heard, 2);
        keeping = nullptr;
    }
}

TEST_F(LifetimeTest, ATaskKeepsItsOwnerAndResumesInsideTheCompletingCall) {
    const Completion<int> payment;
    // The temporary Ref ends with this statement, so from here on the task is what keeps the Shop.
    const Task<int> purchase = makeRef<Shop>()->buy(payment.task());
    runFrames(3);
    payment.complete(5);
    // A second completion is ignored; the result stays 5.
    payment.complete(6);
    ASSERT_TRUE(purchase.isDone());
    EXPECT_EQ(purchase.result(), 5);
}

TEST_F(LifetimeTest, TasksThatNothingCanResumeAreFreed) {
    Callback<void(int)> answer;
    Weak<Shop> weak;
    {
        const Ref<Shop> shop = makeRef<Shop>();
        weak = shop;
        // The outer purchase waits for the inner one, which waits for answer to be called. Holding
        // answer thus keeps both tasks and the shop; dropping it frees them.
        shop->buy(shop->buy(whenCalled<int>([&](auto done) { answer = done; })));
    }
    runFrames();
    EXPECT_TRUE(weak);
    answer = nullptr;
    runFrames();
    EXPECT_FALSE(weak);
}

TEST_F(LifetimeTest, FailuresReachTheAwaiterOrTheLogAndCancellationIsSilent) {
    const auto failing = [] {
        return runOnWorker([]() -> int { throw std::runtime_error("no"); });
    };
    EXPECT_THROW(await(makeRef<Shop>()->buy(failing())), std::runtime_error);
    EXPECT_EQ(await(runOnWorker([] { return 3; })), 3);

    const CancellationSource source;
    const Task<void> all = whenAll({delayMs(100, source.token()), nextFrame()});
    source.cancel();
    // Nobody awaits this task, so its failure must reach the log. The cancelled whenAll fails as
    // well but adds no line there.
    failing();
    runFor(0.2);
    EXPECT_TRUE(all.hasFailed());
    EXPECT_EQ(takeErrors(), std::vector<std::string>{"Unobserved task failure: no"});
}

TEST_F(LifetimeTest, DelaysCountFrameTime) {
    const Task<void> wait = delayMs(200);
    // At 60 frames a second 200 ms are 12 frames; 11 make about 183 ms.
    runFrames(11);
    EXPECT_FALSE(wait.isDone());
    runFrames();
    EXPECT_TRUE(wait.isDone());
}

TEST_F(LifetimeTest, RoutinesNestAndDieWithTheirRunner) {
    const Ref<Shop> finished = makeRef<Shop>();
    const Task<void> run = runRoutine(finished->count());
    EXPECT_EQ(finished->total, 1);
    // The first frame resumes the routine and starts the half second, which is 30 frames long. It
    // therefore ends in frame 31, not 30.
    runFrames(30);
    EXPECT_EQ(finished->total, 2);
    runFrames();
    EXPECT_EQ(finished->total, 100);
    EXPECT_TRUE(run.isDone());

    RoutineRunner runner;
    const Routine routine = runner.start(makeRef<Shop>()->count());
    runFrames();
    runner.step();
    EXPECT_TRUE(routine.isRunning());
    // The routine is stopped in the middle, and TearDown then checks that its Shop was freed.
    runner.stopAll();
    EXPECT_FALSE(routine.isRunning());
}

} // namespace
