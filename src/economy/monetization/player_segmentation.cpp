/*
 * Converts the attribution and segment to and from JSON, with the outer object relying on the two
 * inner ones. The reported flag is stored with the segment, so a restart does not report the same
 * segment again.
 */
#include "economy/monetization/player_segmentation.h"

JSONObject PlayerAttribution::toJSON() const {
    return {
        {"campaign", campaign}, {"adGroup", adGroup}, {"creative", creative}, {"network", network}};
}

void PlayerAttribution::fromJSON(const JSONObject& json) {
    json.read("campaign", campaign)
        .read("adGroup", adGroup)
        .read("creative", creative)
        .read("network", network);
}

JSONObject SegmentInfo::toJSON() const {
    return {{"currentSegment", currentSegment}, {"isReported", isReported}};
}

void SegmentInfo::fromJSON(const JSONObject& json) {
    json.read("currentSegment", currentSegment).read("isReported", isReported);
}

JSONObject PlayerSegmentation::toJSON() const {
    // The attribution's key differs from its field name and must match the one read below.
    return {{"playerAttribution", attribution}, {"segmentRewardedVideo", segmentRewardedVideo}};
}

void PlayerSegmentation::fromJSON(const JSONObject& json) {
    json.read("playerAttribution", attribution).read("segmentRewardedVideo", segmentRewardedVideo);
}
