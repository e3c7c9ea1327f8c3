// The server's own allocation: each thread keeps the small blocks that it frees, for the next
// request to build its objects from (`server::BlockCache`). Left out of a build that checks memory,
// whose checker must see every block come and go.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLAMFOLD_CHECKS_MEMORY 1
#endif
#endif

#ifndef GLAMFOLD_CHECKS_MEMORY

#include "server/block_cache.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

/// Plain data, so that reaching it costs no check of whether it is made yet.
constinit thread_local server::BlockCache blocks;

/// Gives the thread's blocks back as it ends. Made by the first block kept.
struct ThreadEnd {
    ThreadEnd() = default;
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    ~ThreadEnd() {
        blocks.close([](void* block) { std::free(block); });
    }
};

constinit thread_local bool hasThreadEnd = false;

void* fetch(std::size_t size) {
    if (void* block = blocks.take(size)) {
        return block;
    }
    const std::size_t fetched = server::BlockCache::blockSize(size);
    for (;;) {
        if (void* block = std::malloc(fetched)) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler) {
            throw std::bad_alloc();
        }
        handler();
    }
}

/// Keeps the block, which holds `usable` bytes at least, or frees it.
void keepOrFree(void* block, std::size_t usable) {
    if (!hasThreadEnd) {
        hasThreadEnd = true;
        thread_local const ThreadEnd end;
    }
    if (!blocks.keep(block, usable)) {
        std::free(block);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return fetch(size);
}

void* operator new[](std::size_t size) {
    return fetch(size);
}

void operator delete(void* block) noexcept {
    if (block) {
        keepOrFree(block, malloc_usable_size(block));
    }
}

void operator delete[](void* block) noexcept {
    if (block) {
        keepOrFree(block, malloc_usable_size(block));
    }
}

// A block whose size is given was fetched for that size, in whole steps.
void operator delete(void* block, std::size_t size) noexcept {
    if (block) {
        keepOrFree(block, server::BlockCache::blockSize(size));
    }
}

void operator delete[](void* block, std::size_t size) noexcept {
    if (block) {
        keepOrFree(block, server::BlockCache::blockSize(size));
    }
}

#endif
