#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/routine.h"
#include "platform/base/task.h"

#include <string>
#include <vector>

/// A named gate that one loading task finishes and others wait for. Being done belongs to one run.
/// Copies are the same gate; two made with one name are not.
class LoadingRequirement {
public:
    explicit LoadingRequirement(std::string name);

    const std::string& name() const { return name_; }
    int id() const { return id_; }

private:
    std::string name_;
    int id_;
};

/// What a running task sees of its run.
class ILoadingTaskContext : public Object {
public:
    /// The task's own progress, from 0 to 1.
    virtual void setProgress(float progress) = 0;
    virtual void markAsDone(const LoadingRequirement& requirement) = 0;
    virtual bool isDone(const LoadingRequirement& requirement) const = 0;

    /// Lets work that reports whole percents drive the task's progress.
    CallbackPercents getPercentsCallback();
    /// Ends once the requirement is done, looking now and then once a frame.
    Task<void> waitFor(LoadingRequirement requirement);
};

enum class LoadingTaskExecutionMode {
    /// Awaited before the next sibling starts.
    Sequential,
    /// Awaited when all its siblings have started.
    Parallel,
    /// Awaited only at the very end of the run.
    Fork,
};

class ILoadingTaskV2;
using LoadingTasks = std::vector<Ref<ILoadingTaskV2>>;

struct ChildLoadingTaskV2 {
    Ref<ILoadingTaskV2> childTask;
    /// Its part of the parent's share of the progress, from 0 to 1.
    float taskPercents;
};

/// A node of a tree of loading work, which a `LoadingTaskRunner` runs once.
class ILoadingTaskV2 : public Object {
public:
    virtual std::string taskId() const = 0;
    /// The task's own work; its children run after it.
    virtual Task<void> execute(Ref<ILoadingTaskContext> context);
    virtual LoadingTaskExecutionMode mode() const { return LoadingTaskExecutionMode::Sequential; }
    virtual std::vector<ChildLoadingTaskV2> getChildTasks() const { return {}; }
};

struct WeightedLoadingTask {
    Ref<ILoadingTaskV2> task;
    int weight;
};

/// A named list of tasks that share its progress by weight.
class LoadingTaskListV2 : public ILoadingTaskV2 {
public:
    explicit LoadingTaskListV2(std::string taskId, std::vector<WeightedLoadingTask> tasks = {});

    void addTask(Ref<ILoadingTaskV2> task, int weight = 1);
    void addTasks(const LoadingTasks& tasks);

    std::string taskId() const override { return taskId_; }
    std::vector<ChildLoadingTaskV2> getChildTasks() const override;

private:
    std::string taskId_;
    std::vector<WeightedLoadingTask> tasks_;
};

/// Builds trees of loading tasks:
///
///     createWeighted("Start", {{create("sound", [] { SoundManager::onLaunch(); }), 1},
///                              {forkTask(create("world", this, [this] { return load(); })), 9}});
namespace LoadingTaskV2 {

using Context = Ref<ILoadingTaskContext>;
using AsyncTaskContext = Callback<Task<void>(Context)>;

/// Done whenever none of the run's forked tasks is running.
extern const LoadingRequirement forkedTasksFinished;

/// A task that awaits the body and then reports itself complete.
Ref<ILoadingTaskV2> createAsync(std::string taskId, AsyncTaskContext body);

/// Calls a body and gives a task for its end, whatever it returns.
template <class Body, class... Args>
Task<void> startBody(Body& body, const Args&... args) {
    using Result = decltype(body(args...));
    if constexpr (std::is_same_v<Result, Task<void>>) {
        return body(args...);
    } else if constexpr (std::is_same_v<Result, Routine>) {
        return runRoutine(body(args...));
    } else if constexpr (requires(Result task) { task.await_resume(); }) {
        return [](Result task) -> Task<void> { co_await task; }(body(args...));
    } else {
        body(args...);
        return completedTask();
    }
}

/// A task of one body, which keeps `owner` alive. The body takes nothing or the `Context` and
/// returns nothing, a `Task` or a `Routine`; or it takes a `CallbackVoid` to call when it is done.
template <class Body>
Ref<ILoadingTaskV2> create(std::string taskId, const Object* owner, Body body) {
    auto start = [body = std::move(body)](const Context& context) mutable {
        if constexpr (std::is_invocable_v<Body&>) {
            return startBody(body);
        } else if constexpr (std::is_invocable_v<Body&, const Context&>) {
            return startBody(body, context);
        } else {
            return whenCalled([&body](const CallbackVoid& done) { body(done); });
        }
    };
    return createAsync(std::move(taskId), {owner, std::move(start)});
}

template <class Body>
    requires(!std::is_convertible_v<Body, LoadingTasks>)
Ref<ILoadingTaskV2> create(std::string taskId, Body body) {
    return create(std::move(taskId), nullptr, std::move(body));
}

/// A list whose tasks run in order and weigh the same.
Ref<ILoadingTaskV2> create(std::string taskId, const LoadingTasks& tasks);
Ref<ILoadingTaskV2> createWeighted(std::string taskId, std::vector<WeightedLoadingTask> tasks);

Ref<ILoadingTaskV2> empty();
Ref<ILoadingTaskV2> createSkipFrame();

/// A task that is built only when the run reaches it.
Ref<ILoadingTaskV2> createDelayed(Callback<Ref<ILoadingTaskV2>(Context)> build);
Ref<ILoadingTaskV2> createDelayed(Callback<Ref<ILoadingTaskV2>()> build);

/// Runs beside its later siblings.
Ref<ILoadingTaskV2> makeParallel(Ref<ILoadingTaskV2> task);
/// Runs the tasks together and ends when all have.
Ref<ILoadingTaskV2> makeParallel(const LoadingTasks& tasks);
Ref<ILoadingTaskV2> makeParallel(Ref<ILoadingTaskV2> taskA, Ref<ILoadingTaskV2> taskB);
/// Runs in the background until the end of the whole run.
Ref<ILoadingTaskV2> forkTask(Ref<ILoadingTaskV2> task);

Ref<ILoadingTaskV2> waitFor(const LoadingRequirement& requirement);
Ref<ILoadingTaskV2> waitFor(const std::vector<LoadingRequirement>& requirements);
Ref<ILoadingTaskV2> finish(const LoadingRequirement& requirement);
Ref<ILoadingTaskV2> finish(const std::vector<LoadingRequirement>& requirements);

} // namespace LoadingTaskV2
