/*
 * Checks the season calendar that the server adds to the game's configuration for a given moment.
 * A helper passes in a configuration with one unrelated entry, then gathers the lines of the
 * "battlePass" entry into a map, so that the test can compare event ids and dates by key for a day
 * in January and one in July.
 */
#include "server/season_calendar.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// The season pass's lines as the game gets them, by key.
std::map<std::string, std::string> seasonLines(std::int64_t nowMs) {
    const JSONObject config = server::withSeasonCalendar(
        JSONObject{{"entries", JSONArray(R"([{"key": "features", "configLines": []}])")}}, nowMs);
    // Stays empty when no entry has the key "battlePass". A key that comes twice keeps its last
    // value, so the size counts distinct keys.
    std::map<std::string, std::string> lines;
    for (const JSONType& entry : config.get<JSONArray>("entries")) {
        const JSONObject object = entry.as<JSONObject>();
        if (object.get<std::string>("key") == "battlePass") {
            for (const JSONType& line : object.get<JSONArray>("configLines")) {
                const JSONObject read = line.as<JSONObject>();
                lines[read.get<std::string>("key")] = read.get<std::string>("stringValue");
            }
        }
    }
    return lines;
}

} // namespace

TEST(SeasonCalendarTest, ServesThisYearsWindowsAndLastYearsLastSeasonWhileItCanRun) {
    constexpr std::int64_t JANUARY_20_2026 = 1'768'903'200'000;
    constexpr std::int64_t JULY_5_2026 = 1'783'245'600'000;
    const auto january = seasonLines(JANUARY_20_2026);
    EXPECT_EQ(january.size(), 27u);
    EXPECT_EQ(january.at("season9.eventId"), "battle-pass-season-pass-9-2025");
    EXPECT_EQ(january.at("season9.finishDate"), "2025-12-31T00:00:00");
    EXPECT_EQ(january.at("season1.eventId"), "battle-pass-season-pass-2026");

    const auto july = seasonLines(JULY_5_2026);
    EXPECT_EQ(july.at("season4.eventId"), "battle-pass-season-pass-4-2026");
    EXPECT_EQ(july.at("season4.startDate"), "2026-07-01T00:00:00");
    EXPECT_EQ(july.at("season9.startDate"), "2026-12-01T00:00:00");
}
