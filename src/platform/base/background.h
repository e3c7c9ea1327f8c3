#pragma once

#include "platform/base/callback.h"
#include "platform/base/task.h"

#include <cstdint>

/// Work under way on another thread, whose end the main loop hears of. It is a plain ticket that
/// may be copied to that thread.
class BackgroundJob {
public:
    /// `onFinished` runs on the main thread, at the start of a frame after `finish`. Jobs that
    /// finish between the same two frames are delivered in the order in which they began.
    static BackgroundJob begin(Callback<void()> onFinished);
    /// Safe from any thread.
    void finish() const;

    /// Runs `work` on the thread pool, then `onFinished` as above.
    static void run(Callback<void()> work, Callback<void()> onFinished);

    /// Blocks until every job has finished; calling this before each frame makes a run repeatable.
    static void waitForAll();
    static bool isAnyUndelivered();
    /// Whether a job has finished that is not yet delivered.
    static bool isAnyFinished();
    static void deliverFinished();
    /// Waits for the thread pool and forgets every job without delivering it.
    static void dropAll();

private:
    explicit BackgroundJob(std::uint64_t id) : id_(id) {}

    std::uint64_t id_;
};

/// Runs a function on the thread pool; the task ends on the main loop with its result or failure.
/// The function works on its own values: it must not touch an `Object`, a `Ref` or a `Callback`.
template <class F>
auto runOnWorker(F work) {
    using T = std::invoke_result_t<F&>;
    struct Job : Object {
        explicit Job(F&& function) : work(std::move(function)) {}

        void run() {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                } else {
                    value.emplace(work());
                }
            } catch (...) {
                error = std::current_exception();
            }
        }

        void deliver() {
            if (error) {
                completion.fail(error);
            } else if constexpr (std::is_void_v<T>) {
                completion.complete();
            } else {
                completion.complete(std::move(*value));
            }
        }

        F work;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        std::exception_ptr error;
        Completion<T> completion;
    };

    const Ref<Job> job = makeRef<Job>(std::move(work));
    BackgroundJob::run([job = job.get()] { job->run(); }, [job] { job->deliver(); });
    return job->completion.task();
}
