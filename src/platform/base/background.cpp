/*
 * Runs work on pool threads and hands each job's callback to whoever calls deliverFinished. A job
 * is entered in the ledger when it begins, marked finished from the thread that ends it, and
 * removed only when its callback is taken. The pool and the ledger each have their own mutex, and
 * neither holds it while running work or callbacks.
 */
#include "platform/base/background.h"

#include "platform/base/log.h"
#include "platform/base/main_loop.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

constexpr int WORKER_COUNT = 2;

/// The jobs that have begun and are not yet delivered.
class Ledger {
public:
    std::uint64_t add(Callback<void()> onFinished) {
        const std::lock_guard lock(mutex_);
        entries_.push_back({++lastId_, std::move(onFinished)});
        return lastId_;
    }

    void finish(std::uint64_t id) {
        const std::lock_guard lock(mutex_);
        const auto entry = std::ranges::find(entries_, id, &Entry::id);
        // The entry may be gone already, if dropAll took it before the job finished.
        if (entry != entries_.end()) {
            entry->isFinished = true;
        }
        changed_.notify_all();
        MainLoop::wakeUp();
    }

    // Waits for jobs to finish, not for their callbacks: the entries stay until they are taken.
    void waitForAll() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return std::ranges::all_of(entries_, &Entry::isFinished); });
    }

    bool isEmpty() {
        const std::lock_guard lock(mutex_);
        return entries_.empty();
    }

    bool isAnyFinished() {
        const std::lock_guard lock(mutex_);
        return std::ranges::any_of(entries_, &Entry::isFinished);
    }

    // Moves the callbacks out under the lock so that the caller can run them without it; a
    // callback may then begin another job. With jobs 1 and 3 of three finished, taking only the
    // finished ones leaves 2.
    std::vector<Callback<void()>> take(bool onlyFinished) {
        const std::lock_guard lock(mutex_);
        std::vector<Callback<void()>> taken;
        std::erase_if(entries_, [&](Entry& entry) {
            if (onlyFinished && !entry.isFinished) {
                return false;
            }
            taken.push_back(std::move(entry.onFinished));
            return true;
        });
        return taken;
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback<void()> onFinished;
        bool isFinished = false;
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

/// A few threads, started on first use, that take work in the order given.
class ThreadPool {
public:
    ~ThreadPool() { drain(); }

    void add(Callback<void()> work) {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        // Also starts the threads anew after a drain, which leaves the list empty.
        while (threads_.size() < WORKER_COUNT) {
            threads_.emplace_back([this] { serve(); });
        }
        changed_.notify_one();
    }

    /// Finishes the queue and ends the threads.
    void drain() {
        {
            const std::lock_guard lock(mutex_);
            isDraining_ = true;
            changed_.notify_all();
        }
        // Destroying a jthread joins it. The lock is released by now, because the workers need it
        // to take the remaining jobs and to see the flag.
        threads_.clear();
        // Reset once no worker is left, so that threads started later wait for work instead of
        // ending at once.
        isDraining_ = false;
    }

private:
    void serve() {
        while (const Callback<void()> work = next()) {
            work();
        }
    }

    Callback<void()> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return isDraining_ || !queue_.empty(); });
        // Reached with an empty queue only while draining; the null result ends the worker's loop.
        // Queued work is therefore finished first.
        if (queue_.empty()) {
            return nullptr;
        }
        Callback<void()> work = std::move(queue_.front());
        queue_.pop_front();
        return work;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Callback<void()>> queue_;
    std::vector<std::jthread> threads_;
    bool isDraining_ = false;
};

// Declared before the pool, so it is destroyed after it: jobs that the pool's destructor still
// drains can report here.
Ledger ledger;
ThreadPool pool;

} // namespace

BackgroundJob BackgroundJob::begin(Callback<void()> onFinished) {
    return BackgroundJob(ledger.add(std::move(onFinished)));
}

void BackgroundJob::finish() const {
    ledger.finish(id_);
}

void BackgroundJob::run(Callback<void()> work, Callback<void()> onFinished) {
    // The job begins on the calling thread, before the work is queued, so it counts as undelivered
    // as soon as this returns.
    pool.add([work = std::move(work), job = begin(std::move(onFinished))] {
        Log::guard(work);
        job.finish();
    });
}

void BackgroundJob::waitForAll() {
    ledger.waitForAll();
}

bool BackgroundJob::isAnyUndelivered() {
    return !ledger.isEmpty();
}

bool BackgroundJob::isAnyFinished() {
    return ledger.isAnyFinished();
}

void BackgroundJob::deliverFinished() {
    for (const Callback<void()>& onFinished : ledger.take(true)) {
        Log::guard(onFinished);
    }
}

void BackgroundJob::dropAll() {
    // Draining first lets queued work run to its end; the callbacks are then discarded without
    // being called.
    pool.drain();
    ledger.take(false);
}
