#pragma once

#include "platform/base/coroutine_rules.h"
#include "platform/base/object.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <vector>

/// Thrown by awaiting a cancelled task. It ends the awaiting tasks in turn, and is never logged.
class TaskCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The task was cancelled"; }
};

/// The outcome that a task and its producer share, with the coroutines that wait for it.
class TaskState : public Object {
public:
    /// Logs a failure that nobody looked at.
    ~TaskState() override;

    bool isDone() const { return isDone_; }
    bool hasFailed() const { return error_ != nullptr; }
    void setError(std::exception_ptr error) { error_ = std::move(error); }
    void throwIfFailed();

    /// Takes over a suspended coroutine: it is resumed by `finish`, or freed if that never comes.
    void addAwaiter(std::coroutine_handle<> coroutine);
    void finish();

    void addProducer() { ++producers_; }
    /// When the last producer goes, nothing can finish the task any more.
    void removeProducer();

    /// Frees every suspended task without resuming it. For shutting down.
    static void abandonAll();

private:
    class Awaiter;

    std::vector<Ref<Awaiter>> awaiters_;
    std::exception_ptr error_;
    int producers_ = 0;
    bool isDone_ = false;
    bool isErrorSeen_ = false;
};

template <class T>
struct TaskResult : TaskState {
    std::optional<T> value;
};
template <>
struct TaskResult<void> : TaskState {};

/// The result of work that may end later.
///
/// A coroutine returning one starts at once, resumes its awaiters inside the call that completes
/// it, and keeps its `this` alive until it ends. Dropping the task does not stop the work; a
/// failure that nobody awaits is logged. It may be copied, and awaited any number of times.
///
/// A suspended coroutine belongs to whatever would resume it, and is freed with that.
template <class T = void>
class Task {
public:
    /// No task at all; only to be assigned to.
    Task() = default;
    explicit Task(Ref<TaskResult<T>> state) : state_(std::move(state)) {}

    bool isValid() const { return state_ != nullptr; }
    bool isDone() const { return state_->isDone(); }
    /// Done by an exception or by cancellation.
    bool hasFailed() const { return state_->hasFailed(); }
    /// The value of a task that is done; throws its failure.
    T result() const {
        state_->throwIfFailed();
        if constexpr (std::is_copy_constructible_v<T>) {
            return state_->value.value();
        } else if constexpr (!std::is_void_v<T>) {
            return std::move(state_->value.value());
        }
    }
    Ref<TaskState> state() const { return state_; }

    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<> awaiter) const { state_->addAwaiter(awaiter); }
    T await_resume() const { return result(); }

private:
    Ref<TaskResult<T>> state_;
};

/// The untyped part of a `Completion`.
class TaskProducer {
public:
    explicit TaskProducer(Ref<TaskState> state);
    TaskProducer(const TaskProducer& other) : TaskProducer(other.state_) {}
    TaskProducer(TaskProducer&& other) noexcept = default;
    TaskProducer& operator=(TaskProducer other) noexcept;
    ~TaskProducer();

    bool isDone() const { return state_->isDone(); }
    void fail(std::exception_ptr error) const;
    void cancel() const;

protected:
    Ref<TaskState> state_;
};

/// The completing end of a task that is not a coroutine. The first answer counts and later ones
/// are ignored. Copies share the task; when the last is dropped unanswered, the awaiters are freed.
/// So an awaiter should keep no copy of its own: see `whenCalled`.
template <class T = void>
class Completion : public TaskProducer {
public:
    Completion() : TaskProducer(makeRef<TaskResult<T>>()) {}

    Task<T> task() const { return Task<T>(&result()); }

    void complete() const
        requires std::is_void_v<T>
    {
        state_->finish();
    }

    template <class U = T>
        requires(!std::is_void_v<T> && std::is_constructible_v<T, U>)
    void complete(U&& value) const {
        if (!isDone()) {
            result().value.emplace(std::forward<U>(value));
            state_->finish();
        }
    }

    /// A completion serves as a callback.
    template <class... Value>
    auto operator()(Value&&... value) const
        -> decltype(this->complete(std::forward<Value>(value)...)) {
        complete(std::forward<Value>(value)...);
    }

private:
    TaskResult<T>& result() const { return static_cast<TaskResult<T>&>(*state_); }
};

/// Awaits an operation that answers through a callback:
///
///     const bool bought = co_await whenCalled<bool>([&](auto done) { store.buy(id, done); });
template <class T = void, class Start>
Task<T> whenCalled(Start start) {
    Completion<T> completion;
    start(completion);
    return completion.task();
}

Task<void> completedTask();

template <class T>
Task<T> completedTask(T value) {
    Completion<T> completion;
    completion.complete(std::move(value));
    return completion.task();
}

/// Ends when all the tasks have, and then fails with the first failure among them, if any.
Task<void> whenAll(std::vector<Task<void>> tasks);

/// The untyped part of a task's promise.
class TaskPromiseBase : public TaskProducer {
public:
    /// Frees the frame before the awaiters go on, so that they never see its locals alive.
    struct Finish {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine) const noexcept;
        void await_resume() const noexcept {}

        TaskState& state;
    };

    TaskPromiseBase(Ref<TaskState> state, StrongHold self)
        : TaskProducer(std::move(state)), self_(std::move(self)) {}

    std::suspend_never initial_suspend() const noexcept { return {}; }
    Finish final_suspend() const noexcept { return {*state_.get()}; }
    void unhandled_exception() { state_->setError(std::current_exception()); }

private:
    StrongHold self_;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    template <class... Parameters>
    explicit TaskPromise(Parameters&... parameters)
        : TaskPromiseBase(makeRef<TaskResult<T>>(), CoroutineRules::holdSelf(parameters...)) {}

    Task<T> get_return_object() { return Task<T>(result()); }
    void return_value(T value) { result()->value.emplace(std::move(value)); }

private:
    TaskResult<T>* result() { return static_cast<TaskResult<T>*>(state_.get()); }
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    template <class... Parameters>
    explicit TaskPromise(Parameters&... parameters)
        : TaskPromiseBase(makeRef<TaskResult<void>>(), CoroutineRules::holdSelf(parameters...)) {}

    Task<void> get_return_object();
    void return_void() {}
};

template <class T, class... Parameters>
struct std::coroutine_traits<Task<T>, Parameters...> : CoroutineRules::Check<Parameters...> {
    using promise_type = TaskPromise<T>;
};
