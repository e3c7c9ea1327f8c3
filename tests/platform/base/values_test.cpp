/*
 * Checks the basic value types against results worked out by hand: rounding, ordered maps, named
 * enums, UTF-8, civil time, transforms and identifiers. The tests share nothing but the enum's
 * file; the last one also starts a thread and a child process.
 */
#include "platform/base/arithmetic.h"
#include "platform/base/clock.h"
#include "platform/base/geometry.h"
#include "platform/base/guid.h"
#include "platform/base/named_enum.h"
#include "platform/base/ordered.h"
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Tin is 0, Silver 5 and Gold 6. The gap lets a test use 2 as a value without a name.
NAMED_ENUM(Metal, Tin, Silver = 5, Gold, );

TEST(Values, HalvesRoundToEven) {
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {2.51, 3}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(Math::roundToInt(value), rounded) << value;
    }
}

TEST(Values, OrderedMapsKeepTheOrderOfInsertion) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    map.erase("a");
    // Changing an entry keeps its place, while "a", erased and added again, moves to the end.
    map["z"] += 10;
    map["a"] = 4;
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"z", 11}, {"m", 3}, {"a", 4}}));
    EXPECT_EQ(map.at("m"), 3);
}

TEST(Values, EnumeratorsAreKnownByName) {
    EXPECT_EQ(enumName(Metal::Gold), "Gold");
    EXPECT_EQ(enumName(static_cast<Metal>(2)), "2");
    EXPECT_EQ(enumFromName<Metal>("Silver"), Metal::Silver);
    EXPECT_EQ(enumValues<Metal>().size(), 3u);
}

TEST(Values, Utf8SurvivesARoundTripAndDamage) {
    const std::string text = "aЖ語🙂";
    EXPECT_EQ(Utf8::encode(Utf8::decode(text)), text);
    // The two bytes begin a three-byte character. The broken piece becomes one replacement
    // character, and the x after it survives.
    EXPECT_TRUE(Utf8::decode("\xE8\xAAx") == U"\uFFFDx");
}

TEST(Values, CivilTimeConvertsBothWays) {
    const CivilTime monday = CivilTime::parse("2026-03-02T10:00:00").value();
    EXPECT_EQ(monday.toUtcMs(), 1'772'445'600'000);
    EXPECT_EQ(monday.dayOfWeek(), 1);
    // One millisecond before 1970 rounds down to the second before, not towards zero.
    EXPECT_EQ(CivilTime::utc(-1).toString(), "1969-12-31T23:59:59");
}

TEST(Values, ATransformIsUndoneByItsInverse) {
    const Affine transform = Affine::from({10, 20}, 90, {2, 3});
    // Scaling comes first, then the turn, then the shift: (1, 1) becomes (2, 3), then (-3, 2),
    // then (7, 22).
    EXPECT_LT(distance(transform.apply(Vec2{1, 1}), {7, 22}), 1e-4f);
    EXPECT_LT(distance(transform.inverse().apply(Vec2{7, 22}), {1, 1}), 1e-4f);
}

/// Identifiers are drawn many at a time; none may come twice, in another thread or after a fork.
TEST(Values, RandomIdentifiersNeverRepeat) {
    std::vector<Guid> drawn(5000);
    std::thread other([&] {
        for (Guid& guid : drawn) {
            guid = Guid::random();
        }
    });
    std::set<Guid> seen;
    for (int i = 0; i < 5000; ++i) {
        seen.insert(Guid::random());
    }
    other.join();
    seen.insert(drawn.begin(), drawn.end());

    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    // The child inherits the parent's memory, including identifiers drawn ahead but not yet given
    // out, and must not hand out the same ones.
    const pid_t child = fork();
    if (child == 0) {
        const std::string text = Guid::random().toString();
        // _exit ends the child here, so it neither goes on with the tests nor runs the parent's
        // exit handlers.
        _exit(write(channel[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 1);
    }
    char text[64] = {};
    // One byte is left unread, so the zeroed buffer stays terminated.
    ASSERT_GT(read(channel[0], text, sizeof text - 1), 0);
    int status = 0;
    waitpid(child, &status, 0);
    close(channel[0]);
    close(channel[1]);
    seen.insert(Guid::parse(text).value());
    seen.insert(Guid::random());

    // 5000 from each of the two threads, one from the child and one drawn by the parent after the
    // fork.
    EXPECT_EQ(seen.size(), 10002u);
    for (const Guid& guid : seen) {
        // Character 14 follows eight digits, a dash, four digits and a dash; it is the version
        // digit, 4 for random identifiers.
        EXPECT_EQ(guid.toString()[14], '4') << guid.toString();
    }
}

} // namespace
