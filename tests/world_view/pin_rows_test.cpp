#include "world_view/task_popup/pin_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr Vec2 PIN{84, 98};

/// The middles of the stretches of groups of these many tasks, on a bar that wide.
std::vector<float> middles(const std::vector<int>& groups, float width) {
    float total = 0;
    for (const int tasks : groups) {
        total += static_cast<float>(tasks);
    }
    std::vector<float> xs;
    float before = 0;
    for (const int tasks : groups) {
        xs.push_back(width * (before + static_cast<float>(tasks) / 2) / total - width / 2);
        before += static_cast<float>(tasks);
    }
    return xs;
}

/// Where a pin's round head is, as it is drawn: a circle as wide as the pin, at its top.
Vec2 headCentre(const PinRows& rows, size_t pin) {
    const Vec2 place = rows.places[pin];
    return {place.x, place.y + rows.scale * (PIN.y - PIN.x / 2)};
}

} // namespace

TEST(PinRowsTest, PinsThatFitStandAtTheirGroupsMiddlesInOneRow) {
    const PinRows rows = placePins(middles({2, 3, 5}, 500), PIN, 250);
    EXPECT_EQ(rows.scale, 1);
    ASSERT_EQ(rows.places.size(), 3u);
    EXPECT_EQ(rows.places[0], Vec2(-200, 0));
    EXPECT_EQ(rows.places[1], Vec2(-75, 0));
    EXPECT_EQ(rows.places[2], Vec2(125, 0));
}

TEST(PinRowsTest, CrowdedPinsStayReadableClearOfEachOtherAndOverTheBar) {
    struct Case {
        std::vector<int> groups;
        float width;
    };
    const std::vector<Case> cases = {
        // The premiere's fourteen groups, most of one or two tasks, in the pop-up and on the map.
        {{3, 1, 3, 1, 1, 2, 3, 1, 1, 1, 3, 1}, 800},
        {{3, 1, 3, 1, 1, 2, 3, 1, 1, 1, 3, 1, 1, 1}, 800},
        {{3, 1, 3, 1, 1, 2, 3, 1, 1, 1, 3, 1, 1, 1}, 640},
        // Small groups packed at both ends of a long episode.
        {{1, 1, 1, 12, 1, 1, 1}, 800},
        // More groups than two rows hold at their usual size.
        {std::vector<int>(30, 1), 800}};
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.groups.size() << " groups on " << each.width);
        const float half = each.width / 2;
        const PinRows rows = placePins(middles(each.groups, each.width), PIN, half);
        ASSERT_EQ(rows.places.size(), each.groups.size());
        if (each.groups.size() < 20) {
            EXPECT_GE(rows.scale, 0.7f);
        }
        const float width = rows.scale * PIN.x;
        for (size_t i = 0; i < rows.places.size(); ++i) {
            EXPECT_GE(rows.places[i].x - width / 2, -half - 0.01f);
            EXPECT_LE(rows.places[i].x + width / 2, half + 0.01f);
            for (size_t j = i + 1; j < rows.places.size(); ++j) {
                const Vec2 a = headCentre(rows, i);
                const Vec2 b = headCentre(rows, j);
                EXPECT_GE(std::hypot(a.x - b.x, a.y - b.y), width - 0.01f)
                    << "pins " << i << " and " << j << " overlap";
            }
            if (i > 0) {
                EXPECT_LT(rows.places[i - 1].x, rows.places[i].x) << "pin " << i << " out of order";
            }
        }
    }
}
