/*
 * Walks a tree of loading tasks, giving each node a share of the total progress and a place in a
 * trace. execute() starts run() at the root with share 1; run() does the task's own work and then
 * passes its children to runChildren(), which calls run() again with smaller shares. Tasks reach
 * the runner through their LoadingTaskContext, which turns progress into changes of one sum and
 * records finished requirements. Forks gather in forkedTasks_ and are awaited after the tree.
 */
#include "core/loading/loading_task_runner.h"

#include "core/loading/loading_timer.h"
#include "core/text/time_utils.h"
#include "platform/base/arithmetic.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"

namespace {

/// A wait for the next frame's budget that is longer than this many milliseconds is traced.
constexpr int REPORT_PAUSE = 100;

std::string localTimeText() {
    return TimeUtilsMS::getGeneralString(CivilTime::local(Clock::nowMs()));
}

} // namespace

Ref<LoadingTaskTrace> LoadingTaskTrace::Append(std::string childId, Moment childStart) {
    return childTasks.emplace_back(makeRef<LoadingTaskTrace>(std::move(childId), childStart));
}

std::string LoadingTaskTrace::toStringTrace(const std::string& indent) const {
    std::string text = fmt::format(
        "{0} ({1}ms-{2}ms/F{3}-F{4}) {5} [F{6}/{7}ms/{8}%-{9}%]\n", indent, start.milliseconds,
        finish.milliseconds, start.frame, finish.frame, taskId, finish.frame - start.frame,
        finish.milliseconds - start.milliseconds, start.percents, finish.percents);
    for (const Ref<LoadingTaskTrace>& child : childTasks) {
        text += child->toStringTrace(indent + "  |-");
    }
    return text;
}

class LoadingTaskRunner::LoadingTaskContext final : public ILoadingTaskContext {
public:
    LoadingTaskContext(Ref<LoadingTaskRunner> runner, float multiplier)
        : runner_(runner), multiplier_(multiplier) {}

    void setProgress(float progress) override {
        // Only the change since the last call is added: with a share of 0.25, reports of 0.4 and 1
        // add 0.1 and then 0.15. A lower report takes progress back.
        const float value = Math::clamp01(progress) * multiplier_;
        if (runner_) {
            runner_->addProgress(value - std::exchange(previousValue_, value));
        }
    }

    void markAsDone(const LoadingRequirement& requirement) override {
        if (runner_) {
            runner_->completedRequirements_.insert(requirement.id());
        }
    }

    bool isDone(const LoadingRequirement& requirement) const override {
        return runner_ && runner_->completedRequirements_.contains(requirement.id());
    }

private:
    /// Weak, because the runner's own tasks may keep their contexts.
    Weak<LoadingTaskRunner> runner_;
    float multiplier_;
    float previousValue_ = 0;
};

// The trace's start is written by hand because now() needs startTime_, which is declared later and
// not yet set. forkedTasksFinished counts as done from the outset, as no fork is running.
LoadingTaskRunner::LoadingTaskRunner(const std::string& loadingName, Ref<ILoadingTaskV2> mainTask)
    : mainTask_(std::move(mainTask)),
      mainTrace_(
          makeRef<LoadingTaskTrace>(loadingName + "-" + localTimeText(),
                                    LoadingTaskTrace::Moment{.frame = MainLoop::frameCount()})),
      completedRequirements_{LoadingTaskV2::forkedTasksFinished.id()} {}

Task<void> LoadingTaskRunner::execute() {
    if (std::exchange(isExecuted_, true)) {
        throw std::logic_error("The task was already executed");
    }
    startTime_ = Clock::nowMs();
    co_await run(mainTask_, 1, mainTrace_);
    co_await whenAll(std::exchange(forkedTasks_, {}));
    mainTrace_->finish = now();
}

Task<void> LoadingTaskRunner::run(Ref<ILoadingTaskV2> task, float share,
                                  Ref<LoadingTaskTrace> parentTrace) {
    if (canceled_) {
        co_return;
    }
    const LoadingTaskTrace::Moment beforePause = now();
    co_await LoadingTimer::makeAPause();
    if (now().milliseconds - beforePause.milliseconds > REPORT_PAUSE) {
        parentTrace->Append("LoadingTimer.makeAPause", beforePause)->finish = now();
    }

    // Begins after the pause, so the wait for a frame is not charged to the task.
    const Ref<LoadingTaskTrace> trace = parentTrace->Append(task->taskId(), now());
    try {
        co_await task->execute(makeRef<LoadingTaskContext>(this, share));
    } catch (...) {
        Log::currentException();
    }
    // Read again because a delayed task takes over the id of the task it built.
    trace->taskId = task->taskId();
    // Children are asked for only now, since a delayed task has none until it has executed. They
    // run even when the parent's own work threw.
    co_await runChildren(task, share, trace);
    trace->finish = now();
}

Task<void> LoadingTaskRunner::runChildren(Ref<ILoadingTaskV2> task, float share,
                                          Ref<LoadingTaskTrace> trace) {
    // With children a (Parallel), b (Sequential) and c (Parallel), b runs beside a, c starts when
    // b has ended, and a and c are awaited last.
    std::vector<Task<void>> parallel;
    for (const auto& [child, part] : task->getChildTasks()) {
        switch (child->mode()) {
        case LoadingTaskExecutionMode::Parallel:
            parallel.push_back(run(child, share * part, trace));
            break;
        case LoadingTaskExecutionMode::Fork:
            // The trace hangs from the root because a fork may outlast its parent, yet its
            // progress still counts towards the parent's share.
            forkedTasks_.push_back(trackFork(run(child, share * part, mainTrace_)));
            break;
        case LoadingTaskExecutionMode::Sequential:
            co_await run(child, share * part, trace);
            break;
        }
    }
    co_await whenAll(std::move(parallel));
}

Task<void> LoadingTaskRunner::trackFork(Task<void> fork) {
    completedRequirements_.erase(LoadingTaskV2::forkedTasksFinished.id());
    ++forkedTasksRunning_;
    co_await fork;
    // With two forks running, the first to end takes the count from 2 to 1 and the gate stays
    // shut; the second opens it.
    if (--forkedTasksRunning_ == 0) {
        completedRequirements_.insert(LoadingTaskV2::forkedTasksFinished.id());
    }
}

void LoadingTaskRunner::addProgress(float change) {
    onProgress_.setValue(onProgress_.value() + change);
    // Rounded from the sum, so rounding errors do not pile up: three changes of 0.333 show 33, 67
    // and 100.
    onProgressPercents_.setValue(Math::roundToInt(onProgress_.value() * 100));
}

LoadingTaskTrace::Moment LoadingTaskRunner::now() const {
    return {Clock::nowMs() - startTime_, MainLoop::frameCount(), onProgressPercents_.value()};
}
