#pragma once

#include <optional>
#include <string>

class JSONObject;

/// One of the player records that a social log-in may keep, as the choice shows it.
struct MergeProfileDiff {
    void fromJSON(const JSONObject& json);

    std::string playerId;
    int coins = 0;
    int crystals = 0;
    int level = 0;
};

/// The backend's answer to joining the device's record with a social log-in's.
struct MergeProfileResult {
    void fromJSON(const JSONObject& json);

    /// The backend has joined them, and no choice is left to the player.
    bool merge = false;
    std::string mergedPlayerId;
    std::optional<MergeProfileDiff> currentPlayer;
    std::optional<MergeProfileDiff> previousPlayer;
};
