/*
 * Checks that the Christmas event gets a start date worked out from the given time, added to a
 * copy of the settings, with the entry made when there is none.
 */
#include "server/christmas_calendar.h"

#include <gtest/gtest.h>

namespace {

/// The Christmas entry's lines as the game gets them, by key.
std::map<std::string, std::string> christmasLines(const JSONObject& config) {
    std::map<std::string, std::string> lines;
    for (const JSONType& entry : config.get<JSONArray>("entries")) {
        const JSONObject object = entry.as<JSONObject>();
        if (object.get<std::string>("key") == "christmasEvent") {
            for (const JSONType& line : object.get<JSONArray>("configLines")) {
                const JSONObject read = line.as<JSONObject>();
                // A line without a text value is kept as an empty string, so numeric lines still
                // count in the sizes checked below.
                lines[read.get<std::string>("key")] = read.getString("stringValue", "");
            }
        }
    }
    return lines;
}

} // namespace

TEST(ChristmasCalendarTest, ServesThisYearsFirstOfDecemberBesideTheEntrysOwnLines) {
    constexpr std::int64_t JULY_5_2026 = 1'783'245'600'000;
    constexpr std::int64_t JANUARY_5_2027 = 1'799'143'200'000;
    const JSONObject settings{{"entries", JSONArray(R"([{"key": "christmasEvent", "configLines":
        [{"key": "eventDurationInDays", "dataType": 1, "intValue": 30}]}])")}};
    const auto lines = christmasLines(server::withChristmasEvent(settings, JULY_5_2026));
    // The entry's own duration line and the added start date.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at("startDate"), "2026-12-01T00:00:00");
    // In January the year must step back by one: taking 2027 as it stands would put the start
    // almost eleven months ahead.
    EXPECT_EQ(christmasLines(server::withChristmasEvent(settings, JANUARY_5_2027)).at("startDate"),
              "2026-12-01T00:00:00")
        << "after New Year, the December just over";
    EXPECT_EQ(christmasLines(settings).size(), 1u) << "the shared settings stay as they were";

    const JSONObject empty{{"entries", JSONArray()}};
    // With no entry to extend, one is created that holds a single line.
    EXPECT_EQ(christmasLines(server::withChristmasEvent(empty, JULY_5_2026)).size(), 1u);
}
