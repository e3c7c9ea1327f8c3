#include "server/block_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

using server::BlockCache;

void* fetched(std::size_t size) {
    return std::malloc(BlockCache::blockSize(size));
}

// A kept block comes back for any size of its step, and only for those: a smaller step would
// waste it, a larger one would overrun it.
TEST(BlockCache, GivesAKeptBlockOnlyForTheSizesItHolds) {
    struct Case {
        std::size_t freed;
        std::size_t asked;
        bool isGiven;
    };
    const Case cases[] = {
        {24, 17, true}, {24, 32, true}, {24, 33, false},  {24, 16, false},
        {1, 0, true},   {0, 16, true},  {500, 512, true}, {512, 513, false},
    };
    for (const Case& each : cases) {
        BlockCache cache;
        void* block = fetched(each.freed);
        ASSERT_TRUE(cache.keep(block, malloc_usable_size(block)));
        void* given = cache.take(each.asked);
        EXPECT_EQ(given == block, each.isGiven) << each.freed << " then " << each.asked;
        if (given) {
            EXPECT_GE(malloc_usable_size(given), each.asked);
        }
        cache.close([](void* kept) { std::free(kept); });
        std::free(given);
    }
    BlockCache cache;
    void* large = fetched(4096);
    EXPECT_FALSE(cache.keep(large, malloc_usable_size(large)));
    std::free(large);
}

// A thread keeps a bounded amount, gives the rest back, and keeps nothing once it has closed.
TEST(BlockCache, KeepsABoundedAmountUntilClosed) {
    BlockCache cache;
    std::vector<void*> refused;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < 2 * BlockCache::MOST_KEPT / 64; ++i) {
        void* block = fetched(64);
        if (cache.keep(block, malloc_usable_size(block))) {
            ++kept;
        } else {
            refused.push_back(block);
        }
    }
    EXPECT_EQ(kept, BlockCache::MOST_KEPT / 64);
    EXPECT_EQ(cache.keptBytes(), BlockCache::MOST_KEPT);
    EXPECT_FALSE(cache.keep(refused.back(), malloc_usable_size(refused.back())));
    std::size_t freed = 0;
    cache.close([&](void* block) {
        ++freed;
        std::free(block);
    });
    EXPECT_EQ(freed, kept);
    EXPECT_EQ(cache.take(64), nullptr);
    void* late = fetched(64);
    EXPECT_FALSE(cache.keep(late, malloc_usable_size(late)));
    std::free(late);
    for (void* block : refused) {
        std::free(block);
    }
}

} // namespace
