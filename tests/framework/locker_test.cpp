/*
 * Checks how routes are held back and let through. A lock adds one block request and takes it away
 * some time after its release, and a planned action waits while requests remain. An asynchronous
 * action is itself a block for as long as it runs. The queue at the end adds an order: actions and
 * blocks take places in one line and are served one after another.
 */
#include "framework/subjects/routes_locker.h"
#include "framework/util/disposable_list.h"
#include "platform/base/main_loop.h"
#include "support/game_test.h"

namespace {

class LockerTest : public GameTest {
protected:
    CallbackVoid note(char letter) {
        return [this, letter] { notes += letter; };
    }

    /// Notes the letter as it starts, and takes a second.
    RoutesLocker::Action slowNote(char letter) {
        return [this, letter] {
            notes += letter;
            return delayMs(1000);
        };
    }

    std::string notes;
    ManualSubjectContext context;
    SubjectLocker locker{context};
};

TEST_F(LockerTest, EachLockReleasesOneBlockAfterTheDelay) {
    ManualSubjectContext popUp;
    locker.blockSubject();
    DisposableList<SubjectLocker::Lock> locks(popUp);
    locks.Add(locker.block(popUp));
    // The list and the end of the context both release this lock, yet it takes away only its own
    // request: the count goes from 2 to 1.
    locks.Dispose();
    popUp.unsubscribeAll();
    runFrames(11);
    EXPECT_EQ(locker.blockRequests(), 2);
    runFor(1);
    EXPECT_EQ(locker.blockRequests(), 1);
    EXPECT_TRUE(locker.createChild().isBlocked());

    locker.unblockSubject(0);
    // Only one request was left, so this call finds none, and the count stays at 0 instead of
    // going negative.
    locker.unblockSubject(0);
    runFrames();
    EXPECT_EQ(locker.blockRequests(), 0);
    EXPECT_FALSE(locker.isRouteBlocked().value());
}

TEST_F(LockerTest, PlannedActionsRunAtTheirOwnNextLook) {
    locker.planAction(note('A'));
    EXPECT_EQ(notes, "A");
    // The lock opens at 310 ms. B and C look again on schedules that began when each was planned,
    // so C, planned 150 ms later, can find the lock open before B does.
    locker.block(context).unlock(310);
    locker.planAction(note('B'));
    runFor(0.15);
    locker.planAction(note('C'));
    runFor(0.3);
    EXPECT_EQ(notes, "ACB");
}

TEST_F(LockerTest, AnActionThatTakesTimeBlocksUntilItEndsOrFails) {
    const CancellationSource source;
    locker.planActionAsync(slowNote('A'));
    locker.planActionAsync(slowNote('B'), source.token());
    const Task<void> failing =
        locker.planActionAsync([]() -> Task<void> { throw std::runtime_error("broken"); });
    // B is still waiting behind A here, so it never starts. The failing action passes its
    // exception to the awaiter and still gives up its block.
    source.cancel();
    EXPECT_THROW(await(failing), std::runtime_error);
    runFrames();
    EXPECT_FALSE(locker.isBlocked());
    EXPECT_EQ(notes, "A");
}

TEST_F(LockerTest, WaitingActionsAreDroppedWithTheLockersContext) {
    locker.block(context);
    locker.planAction(note('A'));
    // This drops the waiting A and the block taken with the same context, which is why B can run
    // afterwards.
    context.unsubscribeAll();
    locker.planAction(note('B'));
    runFor(1);
    EXPECT_EQ(notes, "B");
}

TEST_F(LockerTest, TheQueueRunsOneEntryAtATime) {
    const auto queue = makeRef<RoutesLocker>(context);
    const CancellationSource source;
    queue->addPlanActionLastAsync("a", slowNote('A'));
    const auto skipped = queue->addPlanActionLastAsync("x", slowNote('X'), source.token());
    // A block queues like an action: b, behind it, cannot start before the unlock.
    const SubjectLocker::Lock lock = queue->block(context, "block");
    const auto last = queue->addPlanActionLastAsync("b", slowNote('B'));
    queue->addPlanActionFirstAsync("c", slowNote('C'));
    EXPECT_EQ(queue->getDebugInfo(), "\nCurrent Planed Action: a\n\n0: c\n1: x\n2: block\n3: b\n");
    source.cancel();
    // Enough time for a and c at a second each; the cancelled x is passed over.
    runFor(5);
    EXPECT_EQ(notes, "AC");
    lock.unlock();
    EXPECT_EQ(await(last), PlanedActionResult::Finished);
    EXPECT_EQ(skipped.result(), PlanedActionResult::CancellationRequested);
    EXPECT_FALSE(queue->isRouteBlocked().value());
}

} // namespace
