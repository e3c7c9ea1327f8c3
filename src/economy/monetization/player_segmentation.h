#pragma once

#include "core/json/json_support.h"

/// The advertising campaign that brought the player.
struct PlayerAttribution {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::optional<std::string> campaign;
    std::optional<std::string> adGroup;
    std::optional<std::string> creative;
    std::optional<std::string> network;
};

/// A way of dividing the players, and what is reported for a player who is in no segment.
struct SegmentDefinition {
    std::string segmentType;
    std::string defaultSegment;
};

struct SegmentInfo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    std::optional<std::string> currentSegment;
    bool isReported = false;
};

/// The player's segment, which is kept on the device and not in the player record.
struct PlayerSegmentation : JSONSupport {
    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

    std::optional<PlayerAttribution> attribution;
    SegmentInfo segmentRewardedVideo;
};
