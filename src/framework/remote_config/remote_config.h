#pragma once

#include "platform/base/clock.h"

#include <string>
#include <string_view>
#include <vector>

/// The tuning values that the backend sends, by entry id and line key. A line that is missing or
/// of another type is logged as an error and gives the default; 0 and the empty text give the
/// default silently.
namespace RemoteConfig {

int getInt(std::string_view id, std::string_view key, int defaultValue);
float getFloat(std::string_view id, std::string_view key, float defaultValue);
std::string getString(std::string_view id, std::string_view key,
                      std::string_view defaultValue = {});
/// Whether the integer line is above 0.
bool getBool(std::string_view id, std::string_view key);
/// The line's date in the device's local time.
CivilTime getTime(std::string_view id, std::string_view key, const CivilTime& defaultValue);

/// The lines "key[0]", "key[1]" and so on, up to the first that is missing or 0.
std::vector<int> getIntEntryArray(std::string_view id, std::string_view baseKey);
/// Neither trims the fields nor drops empty ones.
std::vector<std::string> readStringCommaSeparatedArray(std::string_view id, std::string_view key);

} // namespace RemoteConfig
