#pragma once

#include "framework/patterns/manager.h"
#include "platform/base/ordered.h"

#include <string>

struct ProgressiveVideoParameters {
    /// The wait after a video, in milliseconds.
    std::int64_t interval = 0;
    int videosPerDay = 0;
};

/// Limits the videos that reroll a mixer's request. An id is the group id of a mixer.
class ProgressiveVideoManager : public Manager<ProgressiveVideoManager> {
public:
    static constexpr const char* MIXER_REROLL_VIDEO = "mixer_reroll_video";

    void init() override;

    /// Starts a new count if the device day has changed.
    void updateTimer(const std::string& id);
    bool canWatchVideo(const std::string& id) const;
    /// Counts a watched video.
    void updateRewardedVideoStatus(const std::string& id);
    ProgressiveVideoParameters getParametersById(const std::string& id) const;

private:
    OrderedMap<std::string, ProgressiveVideoParameters> progressiveParams_;
};
