/*
 * Runs small trees of loading tasks and reads the order of the work from letters appended to
 * notes. The newer tasks go through a LoadingTaskRunner, the older ones through
 * LoadingTaskExecutor, and the last test joins both with toV1 and toV2. In each case await drives
 * the frames until the work is done, so a task that fails to report its end would show as a hang.
 */
#include "core/loading/loading_task.h"
#include "core/loading/loading_task_runner.h"
#include "platform/base/clock.h"
#include "platform/base/main_loop.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace {

using namespace LoadingTaskV2;
using testing::ElementsAre;
using testing::HasSubstr;

// The exception comes after a suspension, so it reaches the runner from a later frame and not from
// the call that started the task.
Task<void> failLater() {
    co_await nextFrame();
    throw std::runtime_error("broken");
}

Routine failingRoutine() {
    co_yield NextFrame{};
    throw std::runtime_error("broken");
}

class LoadingTest : public GameTest {
protected:
    /// Notes its name after that long, or at once.
    Ref<ILoadingTaskV2> note(std::string name, int milliseconds = 0) {
        // The values are captured by copy because the task runs long after this function has
        // returned.
        const auto wait = [=] { return milliseconds ? delayMs(milliseconds) : completedTask(); };
        return create(name, {create("wait", wait), create("note", [=, this] { notes += name; })});
    }

    Ref<LoadingTaskRunner> run(const Ref<ILoadingTaskV2>& task) {
        const auto runner = makeRef<LoadingTaskRunner>("Test", task);
        await(runner->execute());
        return runner;
    }

    std::vector<int> runLegacy(const Ref<LoadingTask>& task) {
        std::vector<int> reports;
        // The callbacks hold the local list by reference, which works because the wait ends only
        // when done has been called.
        await(whenCalled([&](auto done) {
            LoadingTaskExecutor::execute(task, [&](int value) { reports.push_back(value); }, done);
        }));
        return reports;
    }

    std::string notes;
};

TEST_F(LoadingTest, ModesAndRequirementsOrderTheWork) {
    const LoadingRequirement gate("Gate");
    // Side by side, A ends at 100 ms and B at 200. Only then is the gate finished, so C comes at
    // once and the forked F 100 ms later. D waits for that fork. E is forked last with nothing
    // waiting for it, yet the run does not end before it.
    const auto runner =
        run(create("root", {forkTask(create("gated", {waitFor(gate), note("F", 100)})),
                            makeParallel(note("B", 200), note("A", 100)), finish(gate), note("C"),
                            waitFor(forkedTasksFinished), note("D"), forkTask(note("E", 100))}));
    EXPECT_EQ(notes, "ABCFDE");

    const std::string trace = runner->mainTrace()->toStringTrace();
    EXPECT_THAT(trace, HasSubstr("*** Fork/gated"));
    EXPECT_THAT(trace, HasSubstr("+++ [WaitFor.Gate]"));
    EXPECT_EQ(runner->mainTrace()->childTasks.at(1)->taskId, "gated");
    // A runner serves one run, and executing it again throws.
    EXPECT_THROW(await(runner->execute()), std::logic_error);
}

TEST_F(LoadingTest, ProgressFollowsTheWeights) {
    const auto reporting = create("reporting", [](const Context& context) {
        context->setProgress(0.5F);
        context->setProgress(1.5F);
    });
    const auto runner = makeRef<LoadingTaskRunner>(
        "Test", createWeighted("root", {{waitFor(forkedTasksFinished), 1},
                                        {createSkipFrame(), 19},
                                        {createDelayed([=] { return reporting; }), 80}}));
    std::vector<int> percents;
    ManualSubjectContext context;
    runner->onProgressPercents().subscribe(context, [&](int value) { percents.push_back(value); });
    await(runner->execute());
    EXPECT_THAT(percents, ElementsAre(0, 19, 59, 99));
}

TEST_F(LoadingTest, AFailedTaskIsLoggedAndTheRunGoesOn) {
    run(create("root",
               {create("sync", [] { throw std::runtime_error("broken"); }),
                create("async", failLater), create("routine", failingRoutine),
                createDelayed([] { return Ref<ILoadingTaskV2>(); }),
                create("twice", [](const CallbackVoid& done) { done(), done(); }), note("A")}));
    EXPECT_EQ(notes, "A");
    EXPECT_EQ(takeErrors().size(), 4U);
}

TEST_F(LoadingTest, ATaskMayCancelAndDropItsOwnRunner) {
    Ref<LoadingTaskRunner> runner;
    // The variable is emptied before cancel is called, so the test lets go of the runner while one
    // of its own tasks is still running. The wait before it puts this in a later frame, after
    // execute has returned to the test.
    const auto drop = create("drop", [&] { std::exchange(runner, nullptr)->cancel(); });
    runner = makeRef<LoadingTaskRunner>(
        "Test", create("root", {forkTask(createSkipFrame()), note("A", 50), drop, note("B")}));
    const Weak<LoadingTaskRunner> watched = runner;
    await(runner->execute());
    runFrames();
    EXPECT_EQ(notes, "A");
    // Nothing may keep the runner alive once the frames have run, not even the forked task.
    EXPECT_FALSE(watched);
}

TEST_F(LoadingTest, WorkBeyondTheBudgetWaitsForTheNextFrame) {
    const auto spend = [](int ms) { return create("spend", [ms] { Clock::advance(ms); }); };
    runFrames();
    const Task<void> loading = LoadingTasksExtensions::executeTask(
        create("root", {spend(39), note("A"), spend(1), note("B")}));
    // The work starts inside the call, before a frame is run. A still fits after 39 ms, but the
    // next one brings it to 40, and B has to wait.
    EXPECT_EQ(notes, "A");
    runFrames();
    EXPECT_TRUE(loading.isDone());
}

TEST_F(LoadingTest, ALegacyListScalesAndFiltersItsTasksPercents) {
    const auto noisy = LoadingTaskSimple::create([](CallbackPercents percents, CallbackVoid done) {
        percents(50), percents(50), done(), done();
    });
    const auto empty = LoadingTaskSimple::createEmpty;
    // Each of the three tasks owns a third. Half of the second third is 16 on top of 33, so 49,
    // and the repeated 50 is not reported again.
    EXPECT_THAT(runLegacy(LoadingTaskList::createFromList({empty(), noisy, empty()})),
                ElementsAre(33, 49, 66, 66, 99, 100));
    EXPECT_EQ(runLegacy(LoadingTaskParallel::create(WaitLoadingTask::create(0),
                                                    WaitLoadingTask::create(0.1F)))
                  .front(),
              50);
}

TEST_F(LoadingTest, FailedLegacyWorkDoesNotHangItsListOrBridge) {
    using namespace LoadingTasksExtensions;
    // Three kinds of failure log one error each and let the list continue to the fourth entry, a
    // newer task wrapped as an old one inside a list that is itself wrapped as new.
    run(toV2(
        LoadingTaskList::createFromList(
            {LoadingTaskAsync::create(failLater), LoadingTaskRoutineSimple::create(failingRoutine),
             LoadingTaskSimple::createSync([] { throw std::runtime_error("broken"); }),
             LoadingTaskDelayed::create([this] { return toV1(note("A", 50)); })}),
        "legacy"));
    EXPECT_EQ(notes, "A");
    EXPECT_EQ(takeErrors().size(), 3U);
}

} // namespace
