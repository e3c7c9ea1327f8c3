#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace server {

/// The small blocks that one thread has freed, kept to be given out again. A request builds and
/// frees a record's worth of small objects, a thousand or two of a few sizes, where the C library
/// keeps only a handful of each size at hand: the rest went its slow way, both ways. A thread keeps
/// up to `MOST_KEPT` bytes of them, by size in steps of `STEP`; a larger block is not kept. That is
/// enough for a record read whole, as a server that shares its players with others reads one
/// whenever another has written it, and frees the copy that it held.
class BlockCache {
public:
    static constexpr std::size_t STEP = 16;
    static constexpr std::size_t LARGEST = 512;
    static constexpr std::size_t MOST_KEPT = 128 * 1024;

    /// The size of the block to fetch for `size` bytes when `take` has none: the whole step, so
    /// that the block serves any size of its step once it is kept. `size` itself beyond `LARGEST`.
    static constexpr std::size_t blockSize(std::size_t size) {
        return size > LARGEST ? size : stepOf(size) * STEP;
    }

    /// A kept block of at least `size` bytes, or nullptr.
    void* take(std::size_t size) {
        if (size > LARGEST) {
            return nullptr;
        }
        const std::size_t step = stepOf(size);
        Link* block = kept_[step];
        if (block) {
            kept_[step] = block->next;
            keptBytes_ -= step * STEP;
            // A request takes many blocks of a size one after another, and each lies where the
            // last request freed it, often out of the core's cache by now: the next one's link is
            // fetched while the caller fills this one.
            __builtin_prefetch(block->next);
        }
        return block;
    }

    /// Keeps the block, which can hold `usable` bytes; false when it is not kept, and the caller
    /// frees it.
    bool keep(void* block, std::size_t usable) {
        const std::size_t step = usable / STEP;
        if (step == 0 || step > LARGEST / STEP + 1 || keptBytes_ + step * STEP > MOST_KEPT ||
            isClosed_) {
            return false;
        }
        // A block a little larger than the largest step serves that step.
        const std::size_t served = step > LARGEST / STEP ? LARGEST / STEP : step;
        kept_[served] = new (block) Link{kept_[served]};
        keptBytes_ += served * STEP;
        return true;
    }

    std::size_t keptBytes() const { return keptBytes_; }

    /// Gives every kept block to `free`, and keeps none from then on: for a thread that ends.
    template <class Free>
    void close(Free free) {
        isClosed_ = true;
        for (Link*& first : kept_) {
            while (Link* block = first) {
                first = block->next;
                free(block);
            }
        }
        keptBytes_ = 0;
    }

private:
    struct Link {
        Link* next;
    };

    static constexpr std::size_t stepOf(std::size_t size) {
        return size == 0 ? 1 : (size + STEP - 1) / STEP;
    }

    std::array<Link*, LARGEST / STEP + 1> kept_{};
    std::size_t keptBytes_ = 0;
    bool isClosed_ = false;
};

} // namespace server
