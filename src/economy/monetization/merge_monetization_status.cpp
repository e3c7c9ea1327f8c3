/*
 * Writes and reads the video counters under the same four keys, so a key renamed in one method
 * alone would no longer bring its value back.
 */
#include "economy/monetization/merge_monetization_status.h"

#include "core/json/json.h"

JSONObject MergeMonetizationStatus::toJSON() const {
    return {{"rvSpeedUps", rvSpeedUps},
            {"rvUnlockedBubbles", rvUnlockedBubbles},
            {"mergesOnLastRvBubble", mergesOnLastRvBubble},
            {"lastUpdate", lastUpdate}};
}

void MergeMonetizationStatus::fromJSON(const JSONObject& json) {
    json.read("rvSpeedUps", rvSpeedUps)
        .read("rvUnlockedBubbles", rvUnlockedBubbles)
        .read("mergesOnLastRvBubble", mergesOnLastRvBubble)
        .read("lastUpdate", lastUpdate);
}
