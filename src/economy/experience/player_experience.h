#pragma once

#include "core/json/json.h"

/// The experience section of the game-state record.
struct PlayerExperience : JSONSupport {
    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    /// Below 1 in a new record, which counts as 1.
    int level = 0;
    /// The points gathered towards the next level.
    int experience = 0;
};

/// Which level locks of one group the player has opened.
struct PlayerExperienceLock : JSONSupport {
    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    std::string groupId;
    std::vector<std::string> unlockedLocks;
};
