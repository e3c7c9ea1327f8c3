/*
 * Resumes or frees the coroutines that wait for tasks. A TaskState keeps its waiters and a count
 * of the producers that can still finish it: finish() resumes the waiters, and the last producer
 * to leave frees those that remain. The promise of a task coroutine is itself a producer, so
 * coroutines and completions end their tasks by the same path.
 */
#include "platform/base/task.h"

#include "platform/base/log.h"

/// Owns one suspended coroutine. All of them are chained, so that shutting down can find those
/// that keep each other alive.
class TaskState::Awaiter : public Object {
public:
    explicit Awaiter(std::coroutine_handle<> coroutine) : coroutine_(coroutine), next_(first_) {
        if (next_) {
            next_->previous_ = this;
        }
        first_ = this;
    }

    ~Awaiter() override {
        (previous_ ? previous_->next_ : first_) = next_;
        if (next_) {
            next_->previous_ = previous_;
        }
        // Comes after the unlinking, since destroying the coroutine can destroy other awaiters,
        // which change the chain.
        abandon();
    }

    void resume() {
        if (coroutine_) {
            // Cleared first: the coroutine may run to its end and free itself, and must not be
            // destroyed again.
            std::exchange(coroutine_, nullptr).resume();
        }
    }

    static void abandonAll() {
        for (Awaiter* awaiter = first_; awaiter; awaiter = awaiter->next_) {
            awaiter->abandon();
        }
    }

private:
    void abandon() {
        if (coroutine_) {
            std::exchange(coroutine_, nullptr).destroy();
        }
    }

    static inline Awaiter* first_ = nullptr;

    std::coroutine_handle<> coroutine_;
    Awaiter* previous_ = nullptr;
    Awaiter* next_;
};

TaskState::~TaskState() {
    if (!error_ || isErrorSeen_) {
        return;
    }
    try {
        std::rethrow_exception(error_);
    } catch (const TaskCancelled&) {
        // Somebody asked for it.
    } catch (...) {
        Log::currentException("Unobserved task failure: ");
    }
}

void TaskState::throwIfFailed() {
    if (error_) {
        isErrorSeen_ = true;
        std::rethrow_exception(error_);
    }
}

void TaskState::addAwaiter(std::coroutine_handle<> coroutine) {
    Ref<Awaiter> awaiter = makeRef<Awaiter>(coroutine);
    if (producers_ > 0) {
        awaiters_.push_back(std::move(awaiter));
    }
}

void TaskState::finish() {
    // Set before anything is resumed, so that a coroutine that awaits this task again goes
    // straight on.
    isDone_ = true;
    for (const Ref<Awaiter>& awaiter : std::exchange(awaiters_, {})) {
        awaiter->resume();
    }
}

void TaskState::removeProducer() {
    if (--producers_ == 0) {
        awaiters_.clear();
    }
}

void TaskState::abandonAll() {
    Awaiter::abandonAll();
}

TaskProducer::TaskProducer(Ref<TaskState> state) : state_(std::move(state)) {
    if (state_) {
        state_->addProducer();
    }
}

TaskProducer& TaskProducer::operator=(TaskProducer other) noexcept {
    std::swap(state_, other.state_);
    return *this;
}

TaskProducer::~TaskProducer() {
    if (state_) {
        state_->removeProducer();
    }
}

void TaskProducer::fail(std::exception_ptr error) const {
    if (!isDone()) {
        state_->setError(std::move(error));
        state_->finish();
    }
}

void TaskProducer::cancel() const {
    fail(std::make_exception_ptr(TaskCancelled()));
}

void TaskPromiseBase::Finish::await_suspend(std::coroutine_handle<> coroutine) const noexcept {
    // The object that this runs on lies in the frame that destroy() frees, so the state is taken
    // out first. The extra producer outlasts the promise's own, whose going could otherwise clear
    // the awaiters before finish() resumes them.
    TaskState& finished = state;
    const TaskProducer keepsAwaiters(&finished);
    coroutine.destroy();
    finished.finish();
}

Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(static_cast<TaskResult<void>*>(state_.get()));
}

Task<void> completedTask() {
    co_return;
}

Task<void> whenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr firstFailure;
    for (const Task<void>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Tasks are awaited in list order, so the failure kept is the first in the list, even
            // if a later task failed sooner.
            firstFailure = firstFailure ? firstFailure : std::current_exception();
        }
    }
    if (firstFailure) {
        std::rethrow_exception(firstFailure);
    }
}
