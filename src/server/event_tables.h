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

/// `rewards`, the rows of content/server/event_rewards.json (the timers of the game's code, and the
/// tables that are still its code), with the rows that the tables of content/events/ give: the
/// amounts that the season pass, Christmas, Halloween, the trains, the Independence Day gift, the
/// time-limited episode, Gift Rush and the free video prize may grant, how often Christmas and the
/// Independence Day gift pay, and the most stages of a season.
JSONObject withEventTables(JSONObject rewards);

} // namespace server
