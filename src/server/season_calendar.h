#pragma once

#include "core/json/json.h"

#include <cstdint>

namespace server {

/// The remote configuration with the season pass's nine windows for the year of `nowMs`, each
/// under an id that carries its year, since a finished id never starts again. Until the last
/// season of the year before can have run its course, that season keeps its old window and id.
/// Halloween starts on 15 October of that year.
JSONObject withSeasonCalendar(JSONObject remoteConfig, std::int64_t nowMs);

} // namespace server
