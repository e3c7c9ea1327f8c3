#pragma once

#include "core/loading/loading_task_v2.h"
#include "framework/subjects/subject.h"
#include "platform/base/ordered.h"

#include <cstdint>

/// When one task of a run began and ended, with the same for its children.
class LoadingTaskTrace : public Object {
public:
    /// A point of a run.
    struct Moment {
        int64_t milliseconds = 0;
        int64_t frame = 0;
        int percents = 0;
    };

    LoadingTaskTrace(std::string taskId, Moment start) : taskId(std::move(taskId)), start(start) {}

    /// Adds a last child that begins at that moment.
    Ref<LoadingTaskTrace> Append(std::string childId, Moment childStart);
    /// One line for each node.
    std::string toStringTrace(const std::string& indent = "") const;

    std::string taskId;
    Moment start;
    Moment finish;
    std::vector<Ref<LoadingTaskTrace>> childTasks;
};

/// Runs a tree of loading tasks once, within each frame's loading budget, and publishes its
/// progress. A task that fails is logged and the run goes on.
class LoadingTaskRunner : public Object {
public:
    LoadingTaskRunner(const std::string& loadingName, Ref<ILoadingTaskV2> mainTask);

    /// From 0 to 1.
    const IBehaviorSubjectReadonly<float>& onProgress() const { return onProgress_; }
    const IBehaviorSubjectReadonly<int>& onProgressPercents() const { return onProgressPercents_; }
    const Ref<LoadingTaskTrace>& mainTrace() const { return mainTrace_; }

    /// Ends after the tree and the tasks it has forked.
    Task<void> execute();
    /// Skips the tasks that have not started; running ones go on.
    void cancel() { canceled_ = true; }

private:
    class LoadingTaskContext;

    Task<void> run(Ref<ILoadingTaskV2> task, float share, Ref<LoadingTaskTrace> parentTrace);
    Task<void> runChildren(Ref<ILoadingTaskV2> task, float share, Ref<LoadingTaskTrace> trace);
    Task<void> trackFork(Task<void> fork);
    void addProgress(float change);
    LoadingTaskTrace::Moment now() const;

    Ref<ILoadingTaskV2> mainTask_;
    BehaviorSubject<float> onProgress_{0};
    BehaviorSubject<int> onProgressPercents_{0};
    Ref<LoadingTaskTrace> mainTrace_;
    OrderedSet<int> completedRequirements_;
    std::vector<Task<void>> forkedTasks_;
    int forkedTasksRunning_ = 0;
    int64_t startTime_ = 0;
    bool isExecuted_ = false;
    bool canceled_ = false;
};
