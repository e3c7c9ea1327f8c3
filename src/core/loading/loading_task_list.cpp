/*
 * Runs a queue of weighted loading tasks one after another and maps each task's own 0 to 100
 * percents onto its slice of the whole. The factories fill the queue; prepare() visits only what
 * is still waiting, so it belongs before start(), which hands over to runAll(). That coroutine
 * empties the queue as it goes, so starting a finished list again just reports 100 and calls back.
 */
#include "core/loading/loading_task.h"

#include "core/loading/loading_timer.h"
#include "platform/base/arithmetic.h"
#include "platform/base/log.h"

#include <stdexcept>

namespace {

// The first value passes even when it is 0, because an empty optional equals no int.
CallbackPercents withoutRepeats(CallbackPercents percents) {
    return [percents, last = std::optional<int>()](int value) mutable {
        if (std::exchange(last, value) != value) {
            percents(value);
        }
    };
}

} // namespace

Ref<LoadingTask> LoadingTaskList::createFromList(const std::vector<Ref<LoadingTask>>& tasks) {
    if (tasks.empty()) {
        return LoadingTaskSimple::createEmpty();
    }
    const Ref<LoadingTaskList> list = makeRef<LoadingTaskList>();
    for (const Ref<LoadingTask>& task : tasks) {
        // Three tasks get 33 each, which makes 99; the closing percents(100) in runAll() covers
        // the rest.
        list->addTask(task, Math::roundToInt(100.0 / static_cast<double>(tasks.size())));
    }
    return list;
}

Ref<LoadingTask> LoadingTaskList::createFromSyncMethods(const std::vector<CallbackVoid>& methods) {
    std::vector<Ref<LoadingTask>> tasks;
    for (const CallbackVoid& method : methods) {
        tasks.push_back(LoadingTaskSimple::createSync(method));
    }
    return createFromList(tasks);
}

CallbackPercents LoadingTaskList::createModifiedPercent(CallbackPercents percents, int minPercents,
                                                        int maxPercents) {
    // For a slice from 20 to 60 the factor is 0.4, so a task's 50 becomes 20 + 20 = 40.
    const float factor = static_cast<float>(maxPercents - minPercents) / 100;
    return [=](int value) {
        percents(minPercents + Math::roundToInt(factor * static_cast<float>(value)));
    };
}

void LoadingTaskList::addTask(Ref<LoadingTask> task, int percents) {
    pendingTasks_.push_back({std::move(task), percents});
}

void LoadingTaskList::prepare() {
    for (const Holder& holder : pendingTasks_) {
        holder.task->prepare();
    }
}

void LoadingTaskList::start(CallbackPercents percents, CallbackVoid callback) {
    LoadingTimer::resetTime();
    runAll(std::move(percents), std::move(callback));
}

void LoadingTaskList::startSync() {
    throw std::logic_error("Can't start async task");
}

Task<void> LoadingTaskList::runAll(CallbackPercents percents, CallbackVoid callback) {
    int finishedPercents = 0;
    while (!pendingTasks_.empty()) {
        // Copied and erased before the task runs, so a task that adds others to this list
        // meanwhile only lengthens the queue.
        const Holder holder = pendingTasks_.front();
        pendingTasks_.erase(pendingTasks_.begin());
        const CallbackPercents ownPercents = withoutRepeats(
            createModifiedPercent(percents, finishedPercents, finishedPercents + holder.percents));
        try {
            if (holder.task->isAsync()) {
                co_await whenCalled([&](auto done) { holder.task->start(ownPercents, done); });
            } else {
                holder.task->startSync();
            }
        } catch (...) {
            Log::currentException(); // Whoever waits for the list would otherwise wait for ever.
        }
        // Reached after a failure too, so the next task's slice still begins where this one ended.
        finishedPercents += holder.percents;
        percents(finishedPercents);
        co_await LoadingTimer::makeAPause();
    }
    percents(100);
    callback();
}
