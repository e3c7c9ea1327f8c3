/*
 * Turns the yearless days of the event tables into dated windows. withSeasonCalendar() writes them
 * into the remote configuration under ids made of a season's name and a year, and seasonStartMs()
 * reads such an id back into a time. Both take their seasons from seasons(), so the two must go on
 * forming ids in the same way.
 */
#include "server/season_calendar.h"

#include "platform/base/clock.h"
#include "server/event_tables.h"

#include <fmt/core.h>
#include <vector>

namespace server {
namespace {

/// A season of content/events/season_pass.json: its id without a year, and the days of its window,
/// which the server gives out each year.
struct Season {
    int number = 0;
    std::string name;
    MonthDay start;
    MonthDay finish;
};

// Keeps the table's order, on which withSeasonCalendar() relies: it takes the final row for the
// year's last season.
std::vector<Season> seasons() {
    std::vector<Season> all;
    for (const JSONObject& row :
         eventTable("season_pass").get<std::vector<JSONObject>>("seasons")) {
        all.push_back({.number = row.getInt("number"),
                       .name = row.get<std::string>("id"),
                       .start = monthDayOf(row.get<std::string>("start")),
                       .finish = monthDayOf(row.get<std::string>("finish"))});
    }
    return all;
}

/// The last season starts on 30 December at the latest and runs 31 days; a day more covers the
/// devices' time zones.
constexpr int LAST_SEASON_RUNS_UNTIL_FEBRUARY = 2;

JSONObject line(std::string key, int dataType, std::string text) {
    return {{"key", std::move(key)}, {"dataType", dataType}, {"stringValue", std::move(text)}};
}

// Gives, for example, 2025-03-05T00:00:00. No zone is written, as the device reads the date by its
// own clock.
std::string localDate(int year, int month, int day) {
    return fmt::format("{:04}-{:02}-{:02}T00:00:00", year, month, day);
}

} // namespace

std::optional<std::int64_t> seasonStartMs(std::string_view seasonId, std::int64_t nowMs) {
    constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
    const int thisYear = CivilTime::utc(nowMs).year;
    // Only last year and this one are tried. During 2025 an id that ends in 2024 or 2025 can
    // match, and one that ends in 2026 gives nothing.
    for (int year = thisYear - 1; year <= thisYear; ++year) {
        for (const Season& season : seasons()) {
            if (seasonId == fmt::format("{}-{}", season.name, year)) {
                const CivilTime start{
                    .year = year, .month = season.start.month, .day = season.start.day};
                // Zones ahead of UTC reach the first day earlier, so a start of 1 March 2025 comes
                // back as 28 February.
                return start.toUtcMs() - DAY_MS;
            }
        }
    }
    return std::nullopt;
}

JSONObject withSeasonCalendar(JSONObject remoteConfig, std::int64_t nowMs) {
    constexpr int STRING = 2;
    constexpr int DEVICE_DATE = 4;
    const CivilTime now = CivilTime::utc(nowMs);
    const std::vector<Season> calendar = seasons();
    JSONArray lines;
    for (const Season& season : calendar) {
        // In January 2025 the last season is still given as 2024's while the others already carry
        // 2025; from 1 February it carries 2025 too. back() is called only inside the loop, so an
        // empty calendar does not reach it.
        const bool lastYears =
            season.number == calendar.back().number && now.month < LAST_SEASON_RUNS_UNTIL_FEBRUARY;
        const int year = lastYears ? now.year - 1 : now.year;
        const std::string prefix = fmt::format("season{}.", season.number);
        lines.Add(line(prefix + "eventId", STRING, fmt::format("{}-{}", season.name, year)));
        lines.Add(line(prefix + "startDate", DEVICE_DATE,
                       localDate(year, season.start.month, season.start.day)));
        lines.Add(line(prefix + "finishDate", DEVICE_DATE,
                       localDate(year, season.finish.month, season.finish.day)));
    }
    // The settings' copy is shared by every request at once: the answer gets a copy of its own.
    JSONObject answer = remoteConfig.clone();
    JSONArray entries = answer.get<JSONArray>("entries");
    entries.Add(JSONObject{{"key", "battlePass"}, {"configLines", lines}});
    JSONArray halloween;
    const MonthDay halloweenStart =
        monthDayOf(eventTable("halloween").get<JSONObject>("calendar").get<std::string>("start"));
    halloween.Add(line("startDate", DEVICE_DATE,
                       localDate(now.year, halloweenStart.month, halloweenStart.day)));
    entries.Add(JSONObject{{"key", "halloweenEvent"}, {"configLines", halloween}});
    return answer.set("entries", entries);
}

} // namespace server
