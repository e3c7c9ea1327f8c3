#pragma once

#include "app/story/episode_task_id.h"

/// Names one decor variant of a map task, as rewards, sales and gifts carry it.
struct DecorId {
    int taskId = 0;
    /// The episode's id.
    std::string worldId;
    int serverId = 0;

    EpisodeTaskId episodeTaskId() const { return {worldId, taskId}; }

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    bool operator==(const DecorId&) const = default;
};
