/*
 * Supplies the nodes and builders from which a loading tree is put together, and the requirement
 * gates between its tasks. A node's own work sits in execute(), its children come from
 * getChildTasks(), and its mode tells the runner how to await it among its siblings. Leaves wrap a
 * body, lists do no work themselves and split their share by weight, and wrappers change the mode
 * or put off the building. Gates are told apart by id, and the run's context keeps which of them
 * are done.
 */
#include "core/loading/loading_task_v2.h"

#include "platform/base/main_loop.h"

#include <fmt/core.h>

#include <stdexcept>

namespace {

using LoadingTaskV2::Context;

// Raised before use, so ids start at 1. Being constant-initialised, it is ready for requirements
// that are globals in other files, whatever the order of start-up.
int lastRequirementId = 0;

class AsyncLoadingTaskV2 final : public ILoadingTaskV2 {
public:
    AsyncLoadingTaskV2(std::string taskId, LoadingTaskV2::AsyncTaskContext body)
        : taskId_(std::move(taskId)), body_(std::move(body)) {}

    std::string taskId() const override { return taskId_; }

    Task<void> execute(Context context) override {
        co_await body_(context);
        // Not reached when the body throws. A body that reports no progress jumps from 0 to its
        // full share here.
        context->setProgress(1);
    }

private:
    std::string taskId_;
    LoadingTaskV2::AsyncTaskContext body_;
};

// Stands in for a task that build_ makes during execute(). The built task's own work runs there
// with the same context, and its children are passed on through getChildTasks() for the runner to
// run. The built task's mode is not consulted.
class DelayedLoadingTaskV2 final : public ILoadingTaskV2 {
public:
    explicit DelayedLoadingTaskV2(Callback<Ref<ILoadingTaskV2>(Context)> build)
        : build_(std::move(build)) {}

    std::string taskId() const override { return taskId_; }

    Task<void> execute(Context context) override {
        childTask_ = build_(context);
        if (!childTask_) {
            throw std::logic_error(fmt::format("childTask is null: {0}", "DelayedTask"));
        }
        co_await childTask_->execute(context);
        // Read after execution, because a built task that is itself delayed learns its final id
        // only then.
        taskId_ = childTask_->taskId();
    }

    std::vector<ChildLoadingTaskV2> getChildTasks() const override {
        return childTask_ ? childTask_->getChildTasks() : std::vector<ChildLoadingTaskV2>();
    }

private:
    std::string taskId_ = "[DelayedTask]";
    Callback<Ref<ILoadingTaskV2>(Context)> build_;
    Ref<ILoadingTaskV2> childTask_;
};

/// Another task in another mode.
class Switcher final : public ILoadingTaskV2 {
public:
    Switcher(Ref<ILoadingTaskV2> task, LoadingTaskExecutionMode mode)
        : task_(std::move(task)), mode_(mode) {}

    std::string taskId() const override { return task_->taskId(); }
    Task<void> execute(Context context) override { return task_->execute(context); }
    // Hides the wrapped task's mode, so with nested wrappers the outermost decides.
    LoadingTaskExecutionMode mode() const override { return mode_; }
    std::vector<ChildLoadingTaskV2> getChildTasks() const override {
        return task_->getChildTasks();
    }

private:
    Ref<ILoadingTaskV2> task_;
    LoadingTaskExecutionMode mode_;
};

class LoadingTaskRequirementTask final : public ILoadingTaskV2 {
public:
    explicit LoadingTaskRequirementTask(LoadingRequirement requirement)
        : requirement_(std::move(requirement)) {}

    std::string taskId() const override { return "+++ [WaitFor." + requirement_.name() + "]"; }
    Task<void> execute(Context context) override { return context->waitFor(requirement_); }

private:
    LoadingRequirement requirement_;
};

/// A list that runs the task made of each source, all together.
Ref<ILoadingTaskV2> parallelList(std::string taskId, const auto& sources, auto makeTask) {
    const Ref<LoadingTaskListV2> list = makeRef<LoadingTaskListV2>(std::move(taskId));
    for (const auto& source : sources) {
        list->addTask(LoadingTaskV2::makeParallel(makeTask(source)));
    }
    return list;
}

} // namespace

LoadingRequirement::LoadingRequirement(std::string name)
    : name_(std::move(name)), id_(++lastRequirementId) {}

CallbackPercents ILoadingTaskContext::getPercentsCallback() {
    return {this, [this](int percents) { setProgress(static_cast<float>(percents) * 0.01F); }};
}

// The requirement is taken by value because the coroutine can outlive the caller's copy. Something
// able to run during the wait has to finish the gate: in a sequential list, waitFor() placed ahead
// of the only matching finish() never ends.
Task<void> ILoadingTaskContext::waitFor(LoadingRequirement requirement) {
    while (!isDone(requirement)) {
        co_await nextFrame();
    }
}

Task<void> ILoadingTaskV2::execute(Context) {
    return completedTask();
}

LoadingTaskListV2::LoadingTaskListV2(std::string taskId, std::vector<WeightedLoadingTask> tasks)
    : taskId_(std::move(taskId)), tasks_(std::move(tasks)) {}

void LoadingTaskListV2::addTask(Ref<ILoadingTaskV2> task, int weight) {
    tasks_.push_back({std::move(task), weight});
}

void LoadingTaskListV2::addTasks(const LoadingTasks& tasks) {
    for (const Ref<ILoadingTaskV2>& task : tasks) {
        addTask(task);
    }
}

std::vector<ChildLoadingTaskV2> LoadingTaskListV2::getChildTasks() const {
    // Weights 1 and 9 give shares of 0.1 and 0.9. If all weights are 0 the divisor becomes 1,
    // which gives shares of 0 instead of NaN.
    int total = 0;
    for (const WeightedLoadingTask& entry : tasks_) {
        total += entry.weight;
    }
    std::vector<ChildLoadingTaskV2> children;
    for (const auto& [task, weight] : tasks_) {
        children.push_back(
            {task, static_cast<float>(weight) / static_cast<float>(std::max(total, 1))});
    }
    return children;
}

namespace LoadingTaskV2 {

const LoadingRequirement forkedTasksFinished("LoadingTasks.forkedTasks");

Ref<ILoadingTaskV2> createAsync(std::string taskId, AsyncTaskContext body) {
    return makeRef<AsyncLoadingTaskV2>(std::move(taskId), std::move(body));
}

Ref<ILoadingTaskV2> create(std::string taskId, const LoadingTasks& tasks) {
    const Ref<LoadingTaskListV2> list = makeRef<LoadingTaskListV2>(std::move(taskId));
    list->addTasks(tasks);
    return list;
}

Ref<ILoadingTaskV2> createWeighted(std::string taskId, std::vector<WeightedLoadingTask> tasks) {
    return makeRef<LoadingTaskListV2>(std::move(taskId), std::move(tasks));
}

Ref<ILoadingTaskV2> empty() {
    // The body does nothing, but the task still reports progress 1 and so fills its share.
    return create("empty", [] {});
}

Ref<ILoadingTaskV2> createSkipFrame() {
    return create("SkipFrame", [] { return nextFrame(); });
}

Ref<ILoadingTaskV2> createDelayed(Callback<Ref<ILoadingTaskV2>(Context)> build) {
    return makeRef<DelayedLoadingTaskV2>(std::move(build));
}

Ref<ILoadingTaskV2> createDelayed(Callback<Ref<ILoadingTaskV2>()> build) {
    return createDelayed([build](const Context&) { return build(); });
}

Ref<ILoadingTaskV2> makeParallel(Ref<ILoadingTaskV2> task) {
    return makeRef<Switcher>(std::move(task), LoadingTaskExecutionMode::Parallel);
}

Ref<ILoadingTaskV2> makeParallel(const LoadingTasks& tasks) {
    // Each task is made Parallel inside a list that is itself Sequential, so later siblings of the
    // list wait for the whole group, unlike those of a single task made parallel.
    return parallelList("[InParallel]", tasks, [](const auto& task) { return task; });
}

Ref<ILoadingTaskV2> makeParallel(Ref<ILoadingTaskV2> taskA, Ref<ILoadingTaskV2> taskB) {
    return makeParallel(LoadingTasks{std::move(taskA), std::move(taskB)});
}

// The node ends without awaiting the fork, so the next sibling can go on. Its id is fixed here, so
// a delayed task appears in it as "[DelayedTask]".
Ref<ILoadingTaskV2> forkTask(Ref<ILoadingTaskV2> task) {
    // The enclosing node lets a fork be the root of a run, or what a delayed task builds.
    return create(fmt::format("*** {0}/{1}", "Fork", task->taskId()),
                  {makeRef<Switcher>(task, LoadingTaskExecutionMode::Fork)});
}

Ref<ILoadingTaskV2> waitFor(const LoadingRequirement& requirement) {
    return makeRef<LoadingTaskRequirementTask>(requirement);
}

Ref<ILoadingTaskV2> waitFor(const std::vector<LoadingRequirement>& requirements) {
    // The waits run together, so the list ends when the last gate opens; with no requirements it
    // ends at once.
    return parallelList("[WaitForAll]", requirements, [](const auto& one) { return waitFor(one); });
}

Ref<ILoadingTaskV2> finish(const LoadingRequirement& requirement) {
    // The requirement is captured by copy, since the body runs later, when the caller's object may
    // be gone.
    return create("[Finish." + requirement.name() + "]",
                  [requirement](const Context& context) { context->markAsDone(requirement); });
}

Ref<ILoadingTaskV2> finish(const std::vector<LoadingRequirement>& requirements) {
    return parallelList("[FinisAll]", requirements, [](const auto& one) { return finish(one); });
}

} // namespace LoadingTaskV2
