/*
 * Keeps whole-number lines that replace or add to those of the remote configuration while the
 * process runs. set() stores them in one shared table and applied() merges that table into a clone
 * of the configuration it is given. Both hold the same mutex. The table lives in memory alone, so
 * a restart forgets it.
 */
#include "server/remote_config_overrides.h"

#include <map>
#include <mutex>

namespace server::RemoteConfigOverrides {
namespace {

constexpr int INTEGER = 1;

struct Overrides {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::int64_t> lines;
};

Overrides& overrides() {
    static Overrides shared;
    return shared;
}

/// The entry's lines without any of that key, and then that line.
JSONArray withLine(const JSONArray& lines, const std::string& key, std::int64_t value) {
    JSONArray kept;
    for (const JSONType& line : lines) {
        if (line.as<JSONObject>().get<std::string>("key") != key) {
            kept.Add(line);
        }
    }
    kept.Add(JSONObject{{"key", key}, {"dataType", INTEGER}, {"intValue", value}});
    return kept;
}

} // namespace

void set(std::string entry, std::string key, std::int64_t value) {
    std::scoped_lock lock(overrides().mutex);
    // The pair of entry and key is the map's key, so setting the same line to 3 and then to 5
    // leaves only 5.
    overrides().lines[{std::move(entry), std::move(key)}] = value;
}

JSONObject applied(const JSONObject& remoteConfig) {
    std::scoped_lock lock(overrides().mutex);
    if (overrides().lines.empty()) {
        return remoteConfig;
    }
    JSONObject answer = remoteConfig.clone();
    JSONArray entries = answer.get<JSONArray>("entries");
    for (const auto& [where, value] : overrides().lines) {
        const auto& [entryKey, key] = where;
        bool found = false;
        for (const JSONType& each : entries) {
            JSONObject entry = each.as<JSONObject>();
            if (entry.get<std::string>("key") == entryKey) {
                entry.set("configLines", withLine(entry.get<JSONArray>("configLines"), key, value));
                found = true;
            }
        }
        // An entry that the configuration lacks is created with this single line. A second
        // override for it finds it in `entries` on the next turn.
        if (!found) {
            entries.Add(JSONObject{{"key", entryKey}, {"configLines", withLine({}, key, value)}});
        }
    }
    return answer.set("entries", entries);
}

} // namespace server::RemoteConfigOverrides
