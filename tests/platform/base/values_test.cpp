#include "platform/base/arithmetic.h"
#include "platform/base/clock.h"
#include "platform/base/geometry.h"
#include "platform/base/named_enum.h"
#include "platform/base/ordered.h"
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(Utf8::decode("\xE8\xAAx") == U"\uFFFDx");
}

TEST(Values, CivilTimeConvertsBothWays) {
    const CivilTime monday = CivilTime::parse("2026-03-02T10:00:00").value();
    EXPECT_EQ(monday.toUtcMs(), 1'772'445'600'000);
    EXPECT_EQ(monday.dayOfWeek(), 1);
    EXPECT_EQ(CivilTime::utc(-1).toString(), "1969-12-31T23:59:59");
}

TEST(Values, ATransformIsUndoneByItsInverse) {
    const Affine transform = Affine::from({10, 20}, 90, {2, 3});
    EXPECT_LT(distance(transform.apply(Vec2{1, 1}), {7, 22}), 1e-4f);
    EXPECT_LT(distance(transform.inverse().apply(Vec2{7, 22}), {1, 1}), 1e-4f);
}

} // namespace
