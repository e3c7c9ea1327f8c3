#include "server/season_calendar.h"

#include "platform/base/clock.h"

#include <array>
#include <fmt/core.h>

namespace server {
namespace {

struct Window {
    int startMonth, startDay, finishMonth, finishDay;
};

/// The days of the nine seasons, as the game has them built in.
constexpr std::array<Window, 9> WINDOWS{{{3, 24, 4, 30},
                                         {5, 7, 6, 5},
                                         {6, 9, 6, 30},
                                         {7, 1, 7, 31},
                                         {8, 1, 8, 31},
                                         {9, 1, 9, 30},
                                         {10, 1, 10, 30},
                                         {11, 1, 11, 30},
                                         {12, 1, 12, 31}}};

/// The last season starts on 30 December at the latest and runs 31 days; a day more covers the
/// devices' time zones.
constexpr int LAST_SEASON_RUNS_UNTIL_FEBRUARY = 2;

JSONObject line(std::string key, int dataType, std::string text) {
    return {{"key", std::move(key)}, {"dataType", dataType}, {"stringValue", std::move(text)}};
}

std::string localDate(int year, int month, int day) {
    return fmt::format("{:04}-{:02}-{:02}T00:00:00", year, month, day);
}

/// The id of the season of that number, 1 to 9, without its year.
std::string seasonName(int number) {
    return number == 1 ? "battle-pass-season-pass"
                       : fmt::format("battle-pass-season-pass-{}", number);
}

} // namespace

std::optional<std::int64_t> seasonStartMs(std::string_view seasonId, std::int64_t nowMs) {
    constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
    const int thisYear = CivilTime::utc(nowMs).year;
    for (int year = thisYear - 1; year <= thisYear; ++year) {
        for (int number = 1; number <= 9; ++number) {
            if (seasonId == fmt::format("{}-{}", seasonName(number), year)) {
                const Window& window = WINDOWS[number - 1];
                const CivilTime start{
                    .year = year, .month = window.startMonth, .day = window.startDay};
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
    JSONArray lines;
    for (int number = 1; number <= 9; ++number) {
        const Window& window = WINDOWS[number - 1];
        const bool lastYears = number == 9 && now.month < LAST_SEASON_RUNS_UNTIL_FEBRUARY;
        const int year = lastYears ? now.year - 1 : now.year;
        const std::string prefix = fmt::format("season{}.", number);
        lines.Add(line(prefix + "eventId", STRING, fmt::format("{}-{}", seasonName(number), year)));
        lines.Add(line(prefix + "startDate", DEVICE_DATE,
                       localDate(year, window.startMonth, window.startDay)));
        lines.Add(line(prefix + "finishDate", DEVICE_DATE,
                       localDate(year, window.finishMonth, window.finishDay)));
    }
    // The settings' copy is shared by every request at once: the answer gets a copy of its own.
    JSONObject answer = remoteConfig.clone();
    JSONArray entries = answer.get<JSONArray>("entries");
    entries.Add(JSONObject{{"key", "battlePass"}, {"configLines", lines}});
    JSONArray halloween;
    halloween.Add(line("startDate", DEVICE_DATE, localDate(now.year, 10, 15)));
    entries.Add(JSONObject{{"key", "halloweenEvent"}, {"configLines", halloween}});
    return answer.set("entries", entries);
}

} // namespace server
