#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/callback.h"
#include "platform/base/cancellation.h"
#include "platform/base/task.h"

/// A callback whose first call completes a task; it converts to any fitting `Callback`.
/// Inside a coroutine prefer `whenCalled`, which frees the awaiter if the call never comes.
template <class T = void>
class AwaitableCallback : public Completion<T> {
public:
    AwaitableCallback() = default;
    explicit AwaitableCallback(const CancellationToken& token) { token.cancels(*this); }

    template <class... Value>
    void CallCallback(Value&&... value) const {
        this->complete(std::forward<Value>(value)...);
    }
    Task<T> Wait() const { return this->task(); }
};

/// Calls back once the task has succeeded, with its result if the callback takes it. A cancelled
/// task ends this quietly, and a failed one fails it.
template <class T>
Task<void> callCallbackAfterAction(Task<T> task, CallbackVoid callback) {
    try {
        co_await task;
    } catch (const TaskCancelled&) {
        co_return;
    }
    callback();
}

template <class T>
    requires(!std::is_void_v<T>)
Task<void> callCallbackAfterAction(Task<T> task, GenericCallback<T> callback) {
    return callCallbackAfterAction(task, CallbackVoid([=] { callback(task.result()); }));
}
