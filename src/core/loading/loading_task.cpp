/*
 * Makes loading tasks out of callbacks, coroutines and frame routines, and adapts them to and from
 * the tree tasks. The factories mostly wrap one another and end in a DelegateTask, whose start
 * runs a stored function, or in a LoadingTaskSync. A task is prepared, then started, and passes
 * control on by calling its done callback; whatever waits behind it hangs if that call doesn't
 * come. So the wrappers for coroutines and routines log a failure of the work and call done all
 * the same.
 */
#include "core/loading/loading_task.h"

#include "core/loading/loading_task_runner.h"
#include "core/timer/each_second.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/scene/layouts.h"

#include <array>
#include <stdexcept>

namespace {

using LoadingTaskSimple::TaskDelegate;

/// The asynchronous kinds differ only in what starting them does.
class DelegateTask final : public LoadingTask {
public:
    explicit DelegateTask(TaskDelegate onStart, CallbackVoid onPrepare = {})
        : onStart_(std::move(onStart)), onPrepare_(std::move(onPrepare)) {}

    // Called without a check, though most factories leave onPrepare_ empty: this relies on an
    // empty Callback accepting a call.
    void prepare() override { onPrepare_(); }
    void start(CallbackPercents percents, CallbackVoid callback) override {
        onStart_(std::move(percents), std::move(callback));
    }

private:
    TaskDelegate onStart_;
    CallbackVoid onPrepare_;
};

class LoadingTaskSync final : public LoadingTask {
public:
    explicit LoadingTaskSync(CallbackVoid work) : work_(std::move(work)) {}

    bool isAsync() const override { return false; }
    // The work is over before start returns, so the callback runs inside the caller's own call. No
    // percents are reported.
    void start(CallbackPercents, CallbackVoid callback) override {
        work_();
        callback();
    }
    void startSync() override { work_(); }

private:
    CallbackVoid work_;
};

class V1MigrationLoadingTask final : public ILoadingTaskV2 {
public:
    V1MigrationLoadingTask(Ref<LoadingTask> task, std::string taskId)
        : task_(std::move(task)), taskId_(std::move(taskId)) {}

    std::string taskId() const override { return taskId_; }

    Task<void> execute(Ref<ILoadingTaskContext> context) override {
        task_->prepare();
        if (task_->isAsync()) {
            // The coroutine sleeps until the task calls done. The lambda may capture by reference,
            // since the context lives in the coroutine's frame meanwhile.
            co_await whenCalled(
                [&](auto done) { task_->start(context->getPercentsCallback(), done); });
        } else {
            task_->startSync();
        }
    }

private:
    Ref<LoadingTask> task_;
    // A LoadingTask has no id of its own, so the wrapper is given one.
    std::string taskId_;
};

/// The progress of two tasks that run together.
struct TaskPair : Object {
    std::array<int, 2> percents{};
    std::array<bool, 2> isFinished{};
};

// Callers drop the returned Task and don't wait for it. The parameters are therefore taken by
// value: references could dangle once the caller has returned and the work is still suspended.
Task<void> awaitThenCall(Callback<Task<void>(CallbackPercents)> work, CallbackPercents percents,
                         CallbackVoid done) {
    try {
        co_await work(percents);
    } catch (...) {
        Log::currentException();
    }
    // Stands outside the try, so that it runs after a failure too, and an exception thrown by done
    // itself isn't logged as one of the work.
    done();
}

Routine stepThenCall(Routine routine, CallbackVoid done) {
    // Stepped by hand, since a nested routine's failure would end this one too.
    bool hasMore = true;
    // A step that throws leaves hasMore true, so it is the guard's result that ends the loop then.
    // Either way done is reached.
    while (Log::guard([&] { hasMore = routine.step(); }) && hasMore) {
        co_yield NextFrame{};
    }
    done();
}

Routine skipFrame() {
    co_yield NextFrame{};
}

Routine waitWithPercents(float seconds, CallbackPercents percents) {
    // With zero or negative seconds the loop is not entered, so nothing is divided by zero. After
    // 0.5 of 2 seconds it reports 25; the closing 100 comes from LoadingTaskSimple::create.
    for (float passed = 0; passed < seconds; passed += MainLoop::deltaTime()) {
        percents(static_cast<int>(passed * 100 / seconds));
        co_yield NextFrame{};
    }
}

Task<void> loadTemplate(std::string fileName) {
    try {
        co_await Layouts::loadSceneAsync(fileName);
    } catch (...) {
        // Caught here rather than left to awaitThenCall, so that the log names the layout.
        Log::currentException("Can't load " + fileName + ": ");
    }
}

} // namespace

// The default for asynchronous tasks; a task whose isAsync answers false has to override it.
void LoadingTask::startSync() {
    throw std::logic_error("You can't start async task in sync mode");
}

Ref<LoadingTask> LoadingTaskSimple::create(TaskDelegate work, CallbackVoid onPrepare) {
    auto start = [work](const CallbackPercents& percents, const CallbackVoid& callback) {
        // Made anew at each start, so the flag counts for one run. It is raised before the two
        // calls, and 100 is reported before the callback lets the next work begin.
        const CallbackVoid doneOnce = [=, isCallbackCalled = false]() mutable {
            if (!std::exchange(isCallbackCalled, true)) {
                percents(100);
                callback();
            }
        };
        // Without work the task is done at once, inside start.
        work ? work(percents, doneOnce) : doneOnce();
    };
    return makeRef<DelegateTask>(start, std::move(onPrepare));
}

Ref<LoadingTask> LoadingTaskSimple::create(TaskSimpleDelegate work) {
    return create([work](const CallbackPercents&, const CallbackVoid& done) { work(done); });
}

Ref<LoadingTask> LoadingTaskSimple::createSync(CallbackVoid work) {
    return makeRef<LoadingTaskSync>(std::move(work));
}

Ref<LoadingTask> LoadingTaskSimple::createEmpty() {
    return createSync({});
}

// Doesn't go through LoadingTaskSimple, so no closing 100 is added: the last percent is whatever
// the work reported. A guard against a second done isn't needed, as awaitThenCall calls it once.
Ref<LoadingTask> LoadingTaskAsync::create(Callback<Task<void>(CallbackPercents)> work) {
    return makeRef<DelegateTask>(
        [work](const CallbackPercents& percents, const CallbackVoid& done) {
            awaitThenCall(work, percents, done);
        });
}

Ref<LoadingTask> LoadingTaskAsync::create(Callback<Task<void>()> work) {
    return create([work](const CallbackPercents&) { return work(); });
}

Ref<LoadingTask> LoadingTaskRoutineSimple::create(PercentsRoutine routine, Component* executeAt) {
    // The component is held weakly, so a waiting task doesn't keep it alive, and the choice of
    // host is made at the start, not when the task is created.
    return LoadingTaskSimple::create([routine, host = Weak<Component>(executeAt)](
                                         const CallbackPercents& percents,
                                         const CallbackVoid& done) {
        (host ? *host : EachSecond::Instance()).startRoutine(stepThenCall(routine(percents), done));
    });
}

Ref<LoadingTask> LoadingTaskRoutineSimple::create(SimpleRoutine routine) {
    return create([routine](const CallbackPercents&) { return routine(); });
}

Ref<LoadingTask> LoadingTaskRoutineSimple::createSkipFrame() {
    return create(skipFrame);
}

Ref<LoadingTask> LoadingTaskDelayed::create(Callback<Ref<LoadingTask>()> creator) {
    return makeRef<DelegateTask>(
        [creator](const CallbackPercents& percents, const CallbackVoid& done) {
            // The creator runs at the start, so the real task can depend on what earlier tasks
            // loaded. Its prepare also runs only now, right before its start.
            LoadingTaskExecutor::execute(creator(), percents, done);
        });
}

Ref<LoadingTask> LoadingTaskParallel::create(Ref<LoadingTask> taskA, Ref<LoadingTask> taskB) {
    const std::array tasks{std::move(taskA), std::move(taskB)};
    auto start = [tasks](const CallbackPercents& percents, const CallbackVoid& done) {
        const Ref<TaskPair> pair = makeRef<TaskPair>();
        for (const size_t index : {0, 1}) {
            auto onPercents = [=](int value) {
                pair->percents[index] = value;
                // The mean is in whole numbers: 50 and 25 give 37. A task that hasn't reported yet
                // counts as 0.
                percents((pair->percents[0] + pair->percents[1]) / 2);
            };
            auto onDone = [=] {
                // The own flag is set before the other is read, so whichever task ends last calls
                // done, even if the first one ends inside its start. A repeated call is absorbed
                // by LoadingTaskSimple::create.
                pair->isFinished[index] = true;
                if (pair->isFinished[1 - index]) {
                    done();
                }
            };
            tasks[index]->start(onPercents, onDone);
        }
    };
    return LoadingTaskSimple::create(start, [tasks] {
        tasks[0]->prepare();
        tasks[1]->prepare();
    });
}

Ref<LoadingTask> WaitLoadingTask::create(float seconds) {
    return LoadingTaskRoutineSimple::create([seconds](const CallbackPercents& percents) {
        return waitWithPercents(seconds, percents);
    });
}

Ref<LoadingTask> LoadTemplateFromFile::createLoadTemplate(std::string fileName) {
    return LoadingTaskAsync::create([fileName] { return loadTemplate(fileName); });
}

Ref<LoadingTask>
LoadTemplateFromFile::createLoadMultiple(const std::vector<std::string>& fileNames) {
    std::vector<Ref<LoadingTask>> tasks;
    for (const std::string& fileName : fileNames) {
        tasks.push_back(createLoadTemplate(fileName));
    }
    // A layout that can't be loaded still ends its task normally, so the ones after it get their
    // turn.
    return LoadingTaskList::createFromList(tasks);
}

void LoadingTaskExecutor::execute(const Ref<LoadingTask>& task, CallbackPercents percents,
                                  CallbackVoid callback) {
    task->prepare();
    task->start(std::move(percents), std::move(callback));
}

void LoadingTaskExecutor::execute(const Ref<LoadingTask>& task, CallbackVoid callback) {
    // The percents callback is empty, and tasks call it all the same.
    execute(task, {}, std::move(callback));
}

Ref<ILoadingTaskV2> LoadingTasksExtensions::toV2(Ref<LoadingTask> task, std::string taskId) {
    return makeRef<V1MigrationLoadingTask>(std::move(task), std::move(taskId));
}

Ref<LoadingTask> LoadingTasksExtensions::toV1(Ref<ILoadingTaskV2> task) {
    return LoadingTaskSimple::create([task](const CallbackVoid& done) {
        // The tree's progress is not passed on: the callback gets nothing but the closing 100. A
        // failure of the tree is logged and the task still ends.
        awaitThenCall([task](const CallbackPercents&) { return executeTask(task); }, {}, done);
    });
}

// Not a coroutine itself: it hands back the runner's Task, so a failure reaches whoever awaits it.
// A task with the id "Map" runs under the name "V1.Wrap.Map".
Task<void> LoadingTasksExtensions::executeTask(Ref<ILoadingTaskV2> task) {
    return makeRef<LoadingTaskRunner>("V1.Wrap." + task->taskId(), task)->execute();
}
