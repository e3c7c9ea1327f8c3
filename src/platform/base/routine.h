#pragma once

#include "platform/base/task.h"

/// What a routine yields to go on in the next frame.
struct NextFrame {};

/// What a routine yields to go on after that much frame time.
struct WaitSeconds {
    float seconds;
};

/// A coroutine that is stepped once a frame by a `RoutineRunner` and dies with it. It does nothing
/// until started. It yields `NextFrame{}`, `WaitSeconds{0.2f}`, another routine (run to its end)
/// or a task (waited for). Copies refer to the same routine.
class Routine {
public:
    class Promise;

    Routine() = default;

    bool isRunning() const;
    /// Ends the routine where it stands; it may stop itself.
    void stop() const;
    /// Runs up to the next wait if the last one is over, and tells whether there is more to do.
    /// Throws what the routine throws.
    bool step() const;

private:
    class Frame;

    Ref<Frame> frame_;
};

class Routine::Promise {
public:
    template <class... Parameters>
    explicit Promise(Parameters&... parameters) : self_(CoroutineRules::holdSelf(parameters...)) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error_ = std::current_exception(); }

    std::suspend_always yield_value(NextFrame);
    std::suspend_always yield_value(WaitSeconds wait);
    std::suspend_always yield_value(Routine inner);
    template <class T>
    std::suspend_always yield_value(const Task<T>& task) {
        awaitedTask_ = task.state();
        return {};
    }
    /// Awaiting would hand the routine to something other than its runner: yield the task.
    template <class T>
    void await_transform(T&&) = delete;

private:
    friend class Routine;

    bool isWaiting();

    StrongHold self_;
    std::exception_ptr error_;
    double wakeTime_ = 0;
    Routine inner_;
    Ref<TaskState> awaitedTask_;
};

template <class... Parameters>
struct std::coroutine_traits<Routine, Parameters...> : CoroutineRules::Check<Parameters...> {
    using promise_type = Routine::Promise;
};

/// The routines of one owner. A routine that throws is logged and ends.
class RoutineRunner {
public:
    /// Runs the routine up to its first wait.
    Routine start(Routine routine);
    /// Steps each routine that has not yet run in this frame.
    void step();
    void stopAll();
    bool isEmpty() const { return running_.empty(); }

private:
    struct Entry {
        Routine routine;
        long long startFrame;
    };

    std::vector<Entry> running_;
};

/// Steps a routine on the main loop, for those that belong to no scene object.
Task<void> runRoutine(Routine routine);
