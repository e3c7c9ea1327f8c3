/*
 * Turns lines of the remote configuration into plain values with defaults. The getters pass
 * through requireLine, which asks the manager for a line of the exact type and logs when there is
 * none; each getter then decides whether the value counts or the default replaces it. Nothing is
 * cached, so a call sees the configuration as it stands.
 */
#include "framework/remote_config/remote_config.h"

#include "framework/remote_config/remote_config_manager.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"

namespace {

const RemoteConfigLine* requireLine(std::string_view id, std::string_view key,
                                    RemoteConfigDataType type) {
    const RemoteConfigLine* line = RemoteConfigManager::Instance().getLineOfType(id, key, type);
    if (!line) {
        Log::error("[Remote config] Missing {}/{}", id, key);
    }
    return line;
}

} // namespace

namespace RemoteConfig {

int getInt(std::string_view id, std::string_view key, int defaultValue) {
    const RemoteConfigLine* line = requireLine(id, key, RemoteConfigDataType::Integer);
    // 0 counts as not set: with a default of 5, a line holding 0 gives 5.
    return line && line->intValue != 0 ? line->intValue : defaultValue;
}

float getFloat(std::string_view id, std::string_view key, float defaultValue) {
    const RemoteConfigLine* line = requireLine(id, key, RemoteConfigDataType::Float);
    return line && line->intValue != 0 ? line->floatValue() : defaultValue;
}

std::string getString(std::string_view id, std::string_view key, std::string_view defaultValue) {
    const RemoteConfigLine* line = requireLine(id, key, RemoteConfigDataType::String);
    return line && !line->stringValue.empty() ? line->stringValue : std::string(defaultValue);
}

bool getBool(std::string_view id, std::string_view key) {
    // With 0 as the default, a missing line reads as false, and so does a negative number.
    return getInt(id, key, 0) > 0;
}

CivilTime getTime(std::string_view id, std::string_view key, const CivilTime& defaultValue) {
    const RemoteConfigLine* line = requireLine(id, key, RemoteConfigDataType::DeviceDate);
    // The default covers two cases: no such line, and a line whose text gives no date.
    return line ? line->dateValue().value_or(defaultValue) : defaultValue;
}

std::vector<int> getIntEntryArray(std::string_view id, std::string_view baseKey) {
    std::vector<int> values;
    while (true) {
        const std::string key = fmt::format("{0}[{1}]", baseKey, values.size());
        if (!RemoteConfigManager::Instance().hasInt(id, key)) {
            return values;
        }
        values.push_back(getInt(id, key, 0));
    }
}

std::vector<std::string> readStringCommaSeparatedArray(std::string_view id, std::string_view key) {
    const std::string text = getString(id, key);
    // A missing or empty text gives an empty list, settled before any splitting.
    return text.empty() ? std::vector<std::string>() : Strings::split(text, ',');
}

} // namespace RemoteConfig
