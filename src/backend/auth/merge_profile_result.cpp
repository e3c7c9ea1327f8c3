/*
 * Reads the backend's answer to a merge from JSON; the two player records are optional, so a
 * missing one differs from a record full of zeros.
 */
#include "backend/auth/merge_profile_result.h"

#include "core/json/json.h"

void MergeProfileDiff::fromJSON(const JSONObject& json) {
    json.read("playerId", playerId).read("coins", coins).read("crystals", crystals);
    json.read("level", level);
}

void MergeProfileResult::fromJSON(const JSONObject& json) {
    json.read("merge", merge).read("mergedPlayerId", mergedPlayerId);
    currentPlayer = json.readOptionalKey<MergeProfileDiff>("currentPlayer");
    previousPlayer = json.readOptionalKey<MergeProfileDiff>("previousPlayer");
}
