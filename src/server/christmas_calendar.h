#pragma once

#include "core/json/json.h"

#include <cstdint>

namespace server {

/// The remote configuration with this year's 1 December as the Christmas event's "startDate", in
/// its entry "christmasEvent", so that the event runs each December by the server's clock; in
/// January, last year's, which is over.
JSONObject withChristmasEvent(JSONObject remoteConfig, std::int64_t nowMs);

} // namespace server
