#pragma once

#include <string>
#include <vector>

class JSONObject;
struct EpisodeTaskId;

/// The decors of one avatar task that the player has seen since they opened.
struct ShownTaskDecors {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The task's full id, "episode-avatar.t13".
    std::string taskId;
    /// In the order they were seen.
    std::vector<int> serverIds;
};

/// The opened avatar decors that the player has seen, kept on the device only.
struct ShownUnlockedDecorsState {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// Adds the decor even when it is there already.
    void addDecorState(const EpisodeTaskId& taskId, int serverId);
    bool isDecorChecked(const EpisodeTaskId& taskId, int serverId) const;

    std::vector<ShownTaskDecors> shownTaskDecors;
};
