#pragma once

#include "core/json/json.h"
#include "framework/time/backend_time.h"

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
struct PlayerProgressiveVideo : JSONSupport {
    std::optional<ProgressiveVideoData> tryGetVideoDataById(const std::string& id) const;
    void updateOrCreateVideoData(const ProgressiveVideoData& videoData);

    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    std::vector<ProgressiveVideoData> progressiveVideos;
};
