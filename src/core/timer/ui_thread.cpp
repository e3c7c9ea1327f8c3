/*
 * Collects callbacks under a lock and plays them on the main thread, spread over its frames. The
 * timer object's frame signal checks a flag and starts a routine, which takes the whole queue as
 * one batch.
 */
#include "core/timer/ui_thread.h"

#include "core/timer/each_second.h"
#include "core/util/process_wide.h"
#include "platform/base/log.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// Set during static initialisation, so the thread that starts the program counts as the main one.
const std::thread::id uiThreadId = std::this_thread::get_id();

std::mutex queueMutex;
std::vector<CallbackVoid> actionQueued;
std::atomic<bool> hasActionInQueue = false;

std::vector<CallbackVoid> takeBatch() {
    const std::lock_guard lock(queueMutex);
    hasActionInQueue = false;
    // Moving the batch out lets its callbacks run without the lock, so they may queue more.
    return std::exchange(actionQueued, {});
}

/// Ties the queue, which other threads reach, to the rest of the process-wide state.
struct QueueLifetime {
    ~QueueLifetime() { takeBatch(); }
};

Routine drainQueue() {
    co_yield NextFrame{};
    for (const CallbackVoid& callback : takeBatch()) {
        Log::guard(callback);
        // Callbacks queued during these frames form another batch, which a second routine drains
        // alongside this one.
        co_yield NextFrame{};
    }
}

void processActionsInQueue() {
    if (hasActionInQueue) {
        EachSecond::startRoutine(drainQueue());
    }
}

} // namespace

void UIThread::switchToUiThread(CallbackVoid callback) {
    if (isUiThread()) {
        EachSecond::Instance();
    }
    const std::lock_guard lock(queueMutex);
    actionQueued.push_back(std::move(callback));
    hasActionInQueue = true;
}

bool UIThread::isUiThread() {
    return std::this_thread::get_id() == uiThreadId;
}

void UIThread::init(EachSecond& executor) {
    processWide<QueueLifetime>();
    executor.signalEachFrame.AddListener(&executor, processActionsInQueue);
}
