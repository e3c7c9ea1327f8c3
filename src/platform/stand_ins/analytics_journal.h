#pragma once

#include "core/json/json.h"

#include <string_view>
#include <vector>

/// Where all analytics end up: "analytics.jsonl" in the data folder, a line for each call that a
/// service received, as {"time", "service", "method", ...}. The lines of a frame reach the file
/// at the start of the next one, or with `flush` or `read`.
namespace AnalyticsJournal {

/// A full journal is set aside as "analytics.old.jsonl", in place of the one before.
inline constexpr std::size_t MAX_BYTES = 1 << 20;

void write(std::string_view service, std::string_view method, const JSONObject& details = {});
void flush();
std::vector<JSONObject> read();

} // namespace AnalyticsJournal
