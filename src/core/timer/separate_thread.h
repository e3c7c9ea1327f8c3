#pragma once

#include "platform/base/callback.h"
#include "platform/base/routine.h"
#include "platform/base/task.h"

#include <functional>

/// Work on the thread pool that reports on the main thread. The work must touch no `Object`.
/// For work with a result, see `runOnWorker`.
namespace SeparateThread {

using Work = std::function<void()>;
/// Hears what the work threw, or null.
using DoneCallback = Callback<void(std::exception_ptr)>;

/// Fails with what the work throws.
Task<void> runOnThreadPool(Work work);
/// Ends once the work has run and the callback is in the main thread's queue.
Task<void> executeInSeparateThread(Work work, DoneCallback callback);
/// Ends after the callback has run. Without a callback a failure is logged.
Routine executeInSeparateThreadAndWait(Work work, DoneCallback callback = {});

} // namespace SeparateThread
