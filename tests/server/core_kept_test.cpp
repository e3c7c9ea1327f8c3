#include "server/core_kept.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct Counted {
    std::atomic<int> users{0};
};

std::atomic<int> dropped{0};

struct DropCounted {
    void operator()(Counted* object) const {
        ++dropped;
        delete object;
    }
};

// However the threads move between cores, an object is never given to two at once, and each one
// made is ended once: kept, spare or dropped as too many.
TEST(CoreKept, GivesEachObjectToOneAtATimeAndEndsEachOnce) {
    dropped = 0;
    std::atomic<int> made{0};
    std::atomic<int> shared{0};
    {
        server::CoreKept<Counted, DropCounted> kept;
        std::vector<std::jthread> threads;
        for (int t = 0; t < 3 * static_cast<int>(std::thread::hardware_concurrency()) + 2; ++t) {
            threads.emplace_back([&] {
                for (int round = 0; round < 2'000; ++round) {
                    Counted* object = kept.take();
                    if (!object) {
                        object = new Counted;
                        ++made;
                    }
                    shared += object->users.fetch_add(1) != 0;
                    if (round % 64 == 0) {
                        std::this_thread::yield();
                    }
                    object->users.fetch_sub(1);
                    kept.giveBack(object);
                }
            });
        }
        threads.clear();
        EXPECT_EQ(shared, 0);
    }
    EXPECT_GT(made, 0);
    EXPECT_EQ(dropped, made);
}

// A thread that moves to another core takes the object that it left idle on the first, rather
// than having one made for every core that it passes through.
TEST(CoreKept, TakesAnObjectIdleOnAnotherCore) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE && cores.size() < 2; ++core) {
        if (CPU_ISSET(core, &before)) {
            cores.push_back(core);
        }
    }
    if (cores.size() < 2) {
        GTEST_SKIP() << "One core only";
    }
    const auto runOn = [](int core) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        return sched_setaffinity(0, sizeof one, &one) == 0 && sched_getcpu() == core;
    };
    dropped = 0;
    {
        server::CoreKept<Counted, DropCounted> kept;
        auto* object = new Counted;
        ASSERT_TRUE(runOn(cores[0]));
        kept.giveBack(object);
        ASSERT_TRUE(runOn(cores[1]));
        EXPECT_EQ(kept.take(), object);
        EXPECT_EQ(kept.take(), nullptr);
        kept.giveBack(object);
    }
    EXPECT_EQ(dropped, 1);
    sched_setaffinity(0, sizeof before, &before);
}

} // namespace
