/*
 * Checks when values held by Shared and Owned are freed. Counted reports its construction and
 * destruction through an int that outlives it, so the tests can look at the count after the value
 * is gone.
 */
#include "platform/base/owned.h"
#include "platform/base/shared.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

/// Counts how many of it are alive.
struct Counted {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() { --alive; }
    int& alive;
    int part = 7;
};

TEST(HoldersTest, TheLastCopyOrAliasOfASharedValueFreesIt) {
    int alive = 0;
    Shared<const int> part;
    {
        const auto value = Shared<Counted>::make(alive);
        Shared<const Counted> reader = value;
        // An alias points at a member but holds the whole Counted, so the holders are value,
        // reader and part. After the block part alone keeps the object alive.
        part = Shared<const int>(value, &value->part);
        EXPECT_EQ(value.holders(), 3);
        EXPECT_EQ(reader.get(), value.get());
    }
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(*part, 7);
    Shared<const int> moved = std::move(part);
    EXPECT_FALSE(part);
    EXPECT_EQ(moved.holders(), 1);
    moved = {};
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(moved.holders(), 0);
}

TEST(HoldersTest, SharedCopiesMayComeAndGoOnManyThreads) {
    int alive = 0;
    auto value = Shared<Counted>::make(alive);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        // Captured by copy, so the thread has a holder of its own, which is gone once the thread
        // has been joined.
        threads.emplace_back([value] {
            for (int copy = 0; copy < 10'000; ++copy) {
                const Shared<Counted> held = value;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(value.holders(), 1);
    value = {};
    EXPECT_EQ(alive, 0);
}

TEST(HoldersTest, AnOwnedValueGoesWithItsLastOwner) {
    int alive = 0;
    auto first = Owned<Counted>::make(alive);
    Owned<Counted> second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(alive, 1);
    // The new value is made before the old one is freed, so alive goes from 1 to 2 and back to 1.
    second = Owned<Counted>::make(alive);
    EXPECT_EQ(alive, 1);
    second.reset();
    EXPECT_EQ(alive, 0);
}

} // namespace
