/*
 * Counts holders atomically in a plain int and deletes the object with the last.
 */
#include "platform/base/shared.h"

#include <atomic>

void SharedCount::retain() noexcept {
    std::atomic_ref(holders_).fetch_add(1, std::memory_order_relaxed);
}

void SharedCount::release() noexcept {
    // The count before was 1; acquire-release lets the deletion see the other holders' writes.
    if (std::atomic_ref(holders_).fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

int SharedCount::holders() const noexcept {
    return std::atomic_ref(const_cast<int&>(holders_)).load(std::memory_order_relaxed);
}
