/*
 * Turns a map task's id into text or JSON and reads it back, singly or as an array. DecorId stores
 * its episode under "worldId" instead, so the two JSON forms are not interchangeable.
 */
#include "app/story/episode_task_id.h"

#include "core/json/json.h"

#include <fmt/core.h>

std::string EpisodeTaskId::fullId() const {
    return fmt::format("{}.t{}", episodeId, taskId);
}

JSONObject EpisodeTaskId::toJSON() const {
    return {{"episodeId", episodeId}, {"taskId", taskId}};
}

void EpisodeTaskId::fromJSON(const JSONObject& json) {
    json.read("episodeId", episodeId).read("taskId", taskId);
}

std::vector<EpisodeTaskId> EpisodeTaskIdExtensions::readEpisodeIdArray(const JSONObject& json,
                                                                       std::string_view key) {
    return json.readArray<EpisodeTaskId>(key);
}
