#pragma once

#include <string>
#include <vector>

class JSONObject;

/// The experience section of the game-state record.
struct PlayerExperience {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int level = 1;
    /// The points gathered towards the next level.
    int experience = 0;
};

/// Which level locks of one group the player has opened.
struct PlayerExperienceLock {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string groupId;
    std::vector<std::string> unlockedLocks;
};
