#pragma once

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

/// Objects that a request works through and that are costly to make (a compressor and its tables),
/// kept idle one for each processor and taken by whichever thread runs there next. A request then
/// most often finds the one that the last request on that core left in its cache, where one for
/// each thread was out of the cache whenever the thread had moved to another core or others had
/// run on its own. Those that find their core's taken, by a thread that another preempted there,
/// take a spare, or one idle on another core, before the caller makes one: no more are made than
/// are ever in use at once, however many cores a thread moves through. Safe from any thread.
template <class T, class Drop>
class CoreKept {
public:
    CoreKept() : slots_(std::make_unique<Slot[]>(processors())) {}
    CoreKept(const CoreKept&) = delete;
    CoreKept& operator=(const CoreKept&) = delete;
    ~CoreKept() {
        for (std::size_t i = 0; i < processors(); ++i) {
            if (T* kept = slots_[i].idle.load(std::memory_order_acquire)) {
                Drop{}(kept);
            }
        }
        for (T* spare : spares_) {
            Drop{}(spare);
        }
    }

    /// An idle object, this core's first, or none: the caller then makes one, and gives it back
    /// after use.
    T* take() {
        Slot* own = ownSlot();
        if (own) {
            if (T* kept = own->idle.exchange(nullptr, std::memory_order_acquire)) {
                return kept;
            }
        }
        {
            const std::lock_guard lock(sparesMutex_);
            if (!spares_.empty()) {
                T* spare = spares_.back();
                spares_.pop_back();
                return spare;
            }
        }
        for (std::size_t i = 0; i < processors(); ++i) {
            Slot& slot = slots_[i];
            // Looked at before it is written, so that empty slots stay in every core's cache.
            if (&slot != own && slot.idle.load(std::memory_order_relaxed)) {
                if (T* kept = slot.idle.exchange(nullptr, std::memory_order_acquire)) {
                    return kept;
                }
            }
        }
        return nullptr;
    }

    void giveBack(T* object) {
        if (Slot* slot = ownSlot()) {
            T* none = nullptr;
            if (slot->idle.compare_exchange_strong(none, object, std::memory_order_release,
                                                   std::memory_order_relaxed)) {
                return;
            }
        }
        {
            const std::lock_guard lock(sparesMutex_);
            if (spares_.size() < MOST_SPARES) {
                spares_.push_back(object);
                return;
            }
        }
        Drop{}(object);
    }

private:
    static constexpr std::size_t MOST_SPARES = 32;

    /// A cache line each, so that the cores do not take turns at one another's.
    struct alignas(64) Slot {
        std::atomic<T*> idle{nullptr};
    };

    static std::size_t processors() {
        static const std::size_t count = std::max(1U, std::thread::hardware_concurrency());
        return count;
    }

    Slot* ownSlot() const {
        const int processor = sched_getcpu();
        return processor >= 0 && static_cast<std::size_t>(processor) < processors()
                   ? &slots_[static_cast<std::size_t>(processor)]
                   : nullptr;
    }

    std::unique_ptr<Slot[]> slots_;
    std::mutex sparesMutex_;
    std::vector<T*> spares_;
};

} // namespace server
