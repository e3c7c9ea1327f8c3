/*
 * Runs coroutines from wait to wait. A runner calls step() on its entries; that asks the promise's
 * isWaiting() whether the last yield is over, and resumes the coroutine if so. The yields
 * themselves only record what to wait for. A routine yielded by another is kept in the outer one's
 * promise and stepped from there, not by the runner. Return, error and stop() all end with the
 * frame marked as stopped and its coroutine freed.
 */
#include "platform/base/routine.h"

#include "platform/base/log.h"
#include "platform/base/main_loop.h"

/// Owns the coroutine. Being an object, it outlives the step in which it is stopped.
class Routine::Frame : public Object {
public:
    explicit Frame(std::coroutine_handle<Promise> coroutine) : coroutine(coroutine) {}
    ~Frame() override { release(); }

    /// Frees the coroutine, and with it the hold on its owner.
    void release() {
        if (coroutine) {
            std::exchange(coroutine, nullptr).destroy();
        }
    }

    std::coroutine_handle<Promise> coroutine;
    bool isStepping = false;
    bool isStopped = false;
};

bool Routine::isRunning() const {
    return frame_ && !frame_->isStopped;
}

void Routine::stop() const {
    if (!isRunning()) {
        return;
    }
    Frame& frame = *frame_;
    frame.isStopped = true;
    frame.coroutine.promise().inner_.stop();
    // A coroutine must not be destroyed while it runs, so one that stops itself is only marked
    // here, and step() frees it once it has suspended.
    if (!frame.isStepping) {
        frame.release();
    }
}

bool Routine::step() const {
    if (!isRunning() || frame_->isStepping) {
        return isRunning();
    }
    // The routine may overwrite the handle that it is stepped through.
    Frame& frame = *frame_;
    Promise& promise = frame.coroutine.promise();
    frame.isStepping = true;
    try {
        while (!promise.isWaiting() && !frame.isStopped) {
            frame.coroutine.resume();
            // A routine just yielded begins at once; any other wait takes at least a frame.
            if (frame.coroutine.done() || !promise.inner_.isRunning() || frame.isStopped) {
                break;
            }
        }
    } catch (...) {
        // Also reached when a yielded task or inner routine has failed. The coroutine is then
        // freed without being resumed, so it cannot catch that failure itself.
        promise.error_ = std::current_exception();
    }
    frame.isStepping = false;

    // Copied out before release(), which destroys the promise that holds it.
    const std::exception_ptr error = promise.error_;
    if (error || frame.isStopped || frame.coroutine.done()) {
        frame.isStopped = true;
        frame.release();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return !frame.isStopped;
}

Routine Routine::Promise::get_return_object() {
    Routine routine;
    routine.frame_ = makeRef<Frame>(std::coroutine_handle<Promise>::from_promise(*this));
    return routine;
}

std::suspend_always Routine::Promise::yield_value(NextFrame) {
    MainLoop::wakeBy(MainLoop::time());
    return {};
}

std::suspend_always Routine::Promise::yield_value(WaitSeconds wait) {
    wakeTime_ = MainLoop::time() + wait.seconds;
    return {};
}

std::suspend_always Routine::Promise::yield_value(Routine inner) {
    inner_ = std::move(inner);
    return {};
}

bool Routine::Promise::isWaiting() {
    if (awaitedTask_) {
        if (!awaitedTask_->isDone()) {
            return true;
        }
        std::exchange(awaitedTask_, nullptr)->throwIfFailed();
    }
    // Asking has an effect: this runs the inner routine's step for the frame. When there is none,
    // or it has ended, step() gives false.
    if (inner_.step()) {
        return true;
    }
    if (!MainLoop::hasReached(wakeTime_)) {
        MainLoop::wakeBy(wakeTime_);
        return true;
    }
    return false;
}

namespace {

void stepAndLog(const Routine& routine) {
    try {
        routine.step();
    } catch (const TaskCancelled&) {
        // The routine ends with the task that it waited for.
    } catch (...) {
        Log::currentException("Routine failed: ");
    }
}

} // namespace

Routine RoutineRunner::start(Routine routine) {
    // The frame number keeps step() from running the routine twice in one frame: started in frame
    // 100, it goes on in 101.
    running_.push_back({routine, MainLoop::frameCount()});
    stepAndLog(routine);
    return routine;
}

void RoutineRunner::step() {
    // Goes by index because a routine may start others here, and a growing vector invalidates
    // iterators.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].startFrame != MainLoop::frameCount()) {
            stepAndLog(running_[i].routine);
        }
    }
    std::erase_if(running_, [](const Entry& entry) { return !entry.routine.isRunning(); });
}

void RoutineRunner::stopAll() {
    for (const Entry& entry : std::exchange(running_, {})) {
        entry.routine.stop();
    }
}

Task<void> runRoutine(Routine routine) {
    while (routine.step()) {
        co_await nextFrame();
    }
}
