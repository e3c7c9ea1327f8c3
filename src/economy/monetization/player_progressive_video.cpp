/*
 * Keeps one record for each video id in a plain list and converts it to and from JSON. Lookups
 * hand out copies, so a changed record has to be passed to updateOrCreateVideoData to take effect.
 */
#include "economy/monetization/player_progressive_video.h"

#include "backend/player/section_definition.h"
#include "core/json/json.h"
#include "framework/util/linq_extensions.h"

#include <algorithm>

JSONObject ProgressiveVideoData::toJSON() const {
    return {{"videoId", videoId},
            {"currentRVStep", currentRVStep},
            {"timeTillNewRV", timeTillNewRV},
            {"savedDate", savedDate}};
}

void ProgressiveVideoData::fromJSON(const JSONObject& json) {
    json.read("videoId", videoId)
        .read("currentRVStep", currentRVStep)
        .read("timeTillNewRV", timeTillNewRV)
        .read("savedDate", savedDate);
}

// Returns nothing for an unknown id, which callers must tell apart from a record with a count of
// 0.
std::optional<ProgressiveVideoData>
PlayerProgressiveVideo::tryGetVideoDataById(const std::string& id) const {
    const auto found = std::ranges::find(progressiveVideos, id, &ProgressiveVideoData::videoId);
    return found == progressiveVideos.end() ? std::nullopt : std::optional(*found);
}

void PlayerProgressiveVideo::updateOrCreateVideoData(const ProgressiveVideoData& videoData) {
    // Matching by videoId keeps a second save from adding a duplicate.
    LinqExtensions::AddOrReplaceById(progressiveVideos, videoData, &ProgressiveVideoData::videoId);
}

JSONObject PlayerProgressiveVideo::toJSON() const {
    return {{"progressiveVideos", progressiveVideos}};
}

void PlayerProgressiveVideo::fromJSON(const JSONObject& json) {
    json.read("progressiveVideos", progressiveVideos);
}

// Emits the section's template code for this type here, so that other units can link to it.
template class Section<PlayerProgressiveVideo>;
