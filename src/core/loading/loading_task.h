#pragma once

#include "core/loading/loading_task_v2.h"
#include "platform/base/callback.h"

class Component;

/// A piece of loading that reports through callbacks. New work is better written as a tree task;
/// `toV2` and `toV1` turn one kind into the other.
class LoadingTask : public Object {
public:
    /// Called once before the task starts.
    virtual void prepare() {}
    /// A task that answers false may be run with `startSync`.
    virtual bool isAsync() const { return true; }
    /// Reports whole percents through the first callback, and calls the second once when done.
    virtual void start(CallbackPercents percents, CallbackVoid callback) = 0;
    virtual void startSync();
};

/// Runs tasks one after another, going on in the next frame when the loading budget is spent.
class LoadingTaskList final : public LoadingTask {
public:
    /// Gives every task the same part of the progress.
    static Ref<LoadingTask> createFromList(const std::vector<Ref<LoadingTask>>& tasks);
    static Ref<LoadingTask> createFromSyncMethods(const std::vector<CallbackVoid>& methods);
    /// Maps 0 to 100 onto that range of another callback.
    static CallbackPercents createModifiedPercent(CallbackPercents percents, int minPercents,
                                                  int maxPercents);

    /// `percents` is the task's part of the list's 100.
    void addTask(Ref<LoadingTask> task, int percents);

    void prepare() override;
    void start(CallbackPercents percents, CallbackVoid callback) override;
    void startSync() override;

private:
    struct Holder {
        Ref<LoadingTask> task;
        int percents;
    };

    Task<void> runAll(CallbackPercents percents, CallbackVoid callback);

    std::vector<Holder> pendingTasks_;
};

namespace LoadingTaskSimple {

using TaskDelegate = Callback<void(CallbackPercents percents, CallbackVoid done)>;
using TaskSimpleDelegate = Callback<void(CallbackVoid done)>;

/// Ends at the first call of `done`; `onPrepare` runs when the task is prepared.
Ref<LoadingTask> create(TaskDelegate work, CallbackVoid onPrepare = {});
Ref<LoadingTask> create(TaskSimpleDelegate work);
Ref<LoadingTask> createSync(CallbackVoid work);
Ref<LoadingTask> createEmpty();

} // namespace LoadingTaskSimple

/// Awaits its work. A failure is logged, and the task ends all the same.
namespace LoadingTaskAsync {

Ref<LoadingTask> create(Callback<Task<void>(CallbackPercents)> work);
Ref<LoadingTask> create(Callback<Task<void>()> work);

} // namespace LoadingTaskAsync

/// Runs a routine on a component, or on the timer object if none is given or it is gone.
namespace LoadingTaskRoutineSimple {

using PercentsRoutine = Callback<Routine(CallbackPercents)>;
using SimpleRoutine = Callback<Routine()>;

Ref<LoadingTask> create(PercentsRoutine routine, Component* executeAt = nullptr);
Ref<LoadingTask> create(SimpleRoutine routine);
Ref<LoadingTask> createSkipFrame();

} // namespace LoadingTaskRoutineSimple

/// Builds the real task only when it is started.
namespace LoadingTaskDelayed {
Ref<LoadingTask> create(Callback<Ref<LoadingTask>()> creator);
} // namespace LoadingTaskDelayed

/// Runs two tasks together and reports the mean of their percents.
namespace LoadingTaskParallel {
Ref<LoadingTask> create(Ref<LoadingTask> taskA, Ref<LoadingTask> taskB);
} // namespace LoadingTaskParallel

/// Lets game time pass.
namespace WaitLoadingTask {
Ref<LoadingTask> create(float seconds);
} // namespace WaitLoadingTask

/// Builds layouts as new roots of the stage. One that fails is logged, and the task ends.
namespace LoadTemplateFromFile {

Ref<LoadingTask> createLoadTemplate(std::string fileName);
Ref<LoadingTask> createLoadMultiple(const std::vector<std::string>& fileNames);

} // namespace LoadTemplateFromFile

namespace LoadingTaskExecutor {

/// Prepares and starts the task.
void execute(const Ref<LoadingTask>& task, CallbackPercents percents, CallbackVoid callback);
void execute(const Ref<LoadingTask>& task, CallbackVoid callback = {});

} // namespace LoadingTaskExecutor

namespace LoadingTasksExtensions {

/// Its progress is only what the task reports.
Ref<ILoadingTaskV2> toV2(Ref<LoadingTask> task, std::string taskId);
Ref<LoadingTask> toV1(Ref<ILoadingTaskV2> task);
/// Runs the tree with a runner of its own.
Task<void> executeTask(Ref<ILoadingTaskV2> task);

} // namespace LoadingTasksExtensions
