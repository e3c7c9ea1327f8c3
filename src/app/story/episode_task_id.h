/*
 * Defines a small value that can be compared, hashed and stored as JSON, and so can serve as a key
 * in unordered containers.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

class JSONObject;

/// Names one map task: its episode and its number there.
struct EpisodeTaskId {
    std::string episodeId;
    int taskId = 0;

    /// "episode-2.t9".
    std::string fullId() const;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    bool operator==(const EpisodeTaskId&) const = default;
};

template <>
struct std::hash<EpisodeTaskId> {
    // Equal ids must hash equally, so mix in only fields that operator== compares.
    std::size_t operator()(const EpisodeTaskId& id) const {
        return (std::hash<std::string>()(id.episodeId) * 397) ^ static_cast<std::size_t>(id.taskId);
    }
};

namespace EpisodeTaskIdExtensions {
std::vector<EpisodeTaskId> readEpisodeIdArray(const JSONObject& json, std::string_view key);
}
