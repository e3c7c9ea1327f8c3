#pragma once

#include "framework/time/backend_time.h"

#include <optional>
#include <string>
#include <vector>

class JSONObject;

/// How many videos of one kind were watched today, and when the next may be.
struct ProgressiveVideoData {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::string videoId = {};
    int currentRVStep = 0;
    BackendTime timeTillNewRV = {};
    /// When the day's count began.
    BackendTime savedDate = {};
};

/// The section of the game-state record that limits the videos for a mixer's reroll.
struct PlayerProgressiveVideo {
    std::optional<ProgressiveVideoData> tryGetVideoDataById(const std::string& id) const;
    void updateOrCreateVideoData(const ProgressiveVideoData& videoData);

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::vector<ProgressiveVideoData> progressiveVideos;
};
