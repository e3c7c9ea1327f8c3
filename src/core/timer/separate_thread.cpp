/*
 * Runs work on a worker and carries its outcome, null or the exception, to the main thread's
 * queue. The waiting routine wraps the same path and is released from inside the queued callback.
 */
#include "core/timer/separate_thread.h"

#include "core/timer/ui_thread.h"
#include "platform/base/background.h"

namespace SeparateThread {

Task<void> runOnThreadPool(Work work) {
    return runOnWorker(std::move(work));
}

Task<void> executeInSeparateThread(Work work, DoneCallback callback) {
    std::exception_ptr failure;
    try {
        co_await runOnThreadPool(std::move(work));
    } catch (...) {
        failure = std::current_exception();
    }
    UIThread::switchToUiThread([callback, failure] { callback(failure); });
}

Routine executeInSeparateThreadAndWait(Work work, DoneCallback callback) {
    const Completion<void> finished;
    executeInSeparateThread(std::move(work), [finished, callback](std::exception_ptr failure) {
        // Completed first, since both the rethrow and the callback may throw and would then skip
        // it.
        finished.complete();
        if (!callback && failure) {
            std::rethrow_exception(failure); // The queue logs it.
        }
        callback(failure);
    });
    co_yield finished.task();
}

} // namespace SeparateThread
