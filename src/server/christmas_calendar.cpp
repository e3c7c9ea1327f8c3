#include "server/christmas_calendar.h"

#include "platform/base/clock.h"
#include "server/event_tables.h"

#include <fmt/core.h>

namespace server {

JSONObject withChristmasEvent(JSONObject remoteConfig, std::int64_t nowMs) {
    constexpr int DEVICE_DATE = 4;
    constexpr const char* ENTRY = "christmasEvent";
    // In January, the December just over: a player who comes back after New Year finds it ended,
    // rather than waiting for one that has not begun.
    const CivilTime now = CivilTime::utc(nowMs);
    const int year = now.month == 1 ? now.year - 1 : now.year;
    const MonthDay start =
        monthDayOf(eventTable("christmas").get<JSONObject>("calendar").get<std::string>("start"));
    const JSONObject startDate{
        {"key", "startDate"},
        {"dataType", DEVICE_DATE},
        {"stringValue", fmt::format("{:04}-{:02}-{:02}T00:00:00", year, start.month, start.day)}};

    // The settings' copy is shared by every request at once: the answer gets a copy of its own.
    JSONObject answer = remoteConfig.clone();
    JSONArray entries;
    bool found = false;
    for (const JSONType& each : answer.get<JSONArray>("entries")) {
        JSONObject entry = each.as<JSONObject>();
        if (entry.get<std::string>("key") == ENTRY) {
            JSONArray lines = entry.get<JSONArray>("configLines");
            lines.Add(startDate);
            entry.set("configLines", lines);
            found = true;
        }
        entries.Add(entry);
    }
    if (!found) {
        JSONArray lines;
        lines.Add(startDate);
        entries.Add(JSONObject{{"key", ENTRY}, {"configLines", lines}});
    }
    return answer.set("entries", entries);
}

} // namespace server
