/*
 * Looks up the shipped value of a line first, then hands it to RemoteConfig as the default.
 */
#include "app/config/remote_defaults.h"

#include "app/content/content_file.h"
#include "framework/remote_config/remote_config.h"

#include <fmt/core.h>

namespace {

constexpr const char* DEFAULTS_FILE = "remote_defaults.json";

const JSONObject& defaults() {
    // Read on the first call and kept until the game exits. If the read throws, nothing is stored
    // and the next call tries again.
    static const JSONObject file = ContentFile::read(DEFAULTS_FILE);
    return file;
}

/// The file's value of that line.
template <class T>
T defaultOf(std::string_view entry, std::string_view key) {
    const std::optional<JSONObject> lines = defaults().getObject(entry);
    if (!lines || !lines->hasKey(key)) {
        throw ContentError(fmt::format("{} has no \"{}\" in \"{}\"", DEFAULTS_FILE, key, entry));
    }
    return lines->get<T>(key);
}

} // namespace

namespace RemoteDefaults {

int getInt(std::string_view entry, std::string_view key) {
    // The default is worked out before RemoteConfig is asked, so a line missing from the file
    // throws even when the remote configuration sets it.
    return RemoteConfig::getInt(entry, key, defaultOf<int>(entry, key));
}

float getFloat(std::string_view entry, std::string_view key) {
    return RemoteConfig::getFloat(entry, key, defaultOf<float>(entry, key));
}

} // namespace RemoteDefaults
