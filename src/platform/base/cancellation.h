#pragma once

#include "platform/base/callback.h"
#include "platform/base/task.h"

/// Tells waiting work that it is no longer wanted. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool isCancelled() const;
    void throwIfCancelled() const;
    /// Calls back inside `cancel`, or at once when that has happened. The callback is dropped with
    /// its owner, which it does not keep alive.
    void onCancelled(const Object* owner, Callback<void()> callback) const;
    /// Cancels the producer's task along with the token.
    template <class T>
    void cancels(const Completion<T>& completion) const {
        cancelsTask(completion.task().state());
    }

private:
    friend class CancellationSource;
    struct State;

    void cancelsTask(const Ref<TaskState>& task) const;

    Ref<State> state_;
};

/// Hands out a token and cancels it. Copies share the token; assign a new source to start afresh.
class CancellationSource {
public:
    CancellationSource();

    const CancellationToken& token() const { return token_; }
    bool isCancelled() const { return token_.isCancelled(); }
    void cancel() const;

private:
    CancellationToken token_;
};
