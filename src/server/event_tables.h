#pragma once

#include "core/json/json.h"

#include <string_view>

namespace server {

/// The events' tables that the game reads too, from content/events/ ("christmas" is
/// content/events/christmas.json): each read once, the first time that it is needed. Throws when a
/// file is missing or damaged.
const JSONObject& eventTable(std::string_view name);

/// "2022-12-01" as its month and day, which the server's calendar repeats each year.
struct MonthDay {
    int month = 0;
    int day = 0;
};
MonthDay monthDayOf(const std::string& date);

/// What the events' and the videos' rewards may be, from the tables of content/events/ and the
/// events' board tasks: "amounts", by source and balance, that the season pass, Christmas,
/// Halloween, the trains, the Independence Day gift, the time-limited episode and its board tasks
/// (the travel edition's among them), Gift Rush, the free video prize and the Energy Lottery may
/// grant; "limits", how many grants of a timed source may come in each period; "seasonStages", the
/// most stages of a season; "episodeEvents", the time-limited episodes; "gemsBankMostCrystals"; and
/// "energy", the figures that bound a saved balance of energy and the energy pop-up's rewards.
JSONObject eventRewardTables();

} // namespace server
