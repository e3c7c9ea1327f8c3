#pragma once

#include "core/json/json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

/// The remote configuration with the season pass's nine windows for the year of `nowMs`, each
/// under an id that carries its year, since a finished id never starts again. Until the last
/// season of the year before can have run its course, that season keeps its old window and id.
/// Halloween starts on 15 October of that year.
JSONObject withSeasonCalendar(JSONObject remoteConfig, std::int64_t nowMs);

/// When a season of that id starts, in UTC, as the device furthest ahead sees its first day; none
/// for an id that the calendar never gives out from the year before `nowMs` on.
std::optional<std::int64_t> seasonStartMs(std::string_view seasonId, std::int64_t nowMs);

} // namespace server
