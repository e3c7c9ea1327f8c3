#include "backend/player/merge_player.h"

#include "core/json/json.h"

MergePlayer::MergePlayer() = default;
MergePlayer::~MergePlayer() = default;

void MergePlayer::fromJSON(const JSONObject& json) {
    // Economy

    // Boards
    json.read("knownMergeItems", knownMergeItems);

    // Tasks
    json.read("shownEpisodesIntro", shownEpisodesIntro);
}
