#include "backend/player/merge_player.h"

#include "core/json/json.h"
#include "economy/energy/player_energy_info.h"
#include "economy/experience/player_experience.h"
#include "economy/monetization/player_progressive_video.h"
#include "popups/store/store_records.h"

MergePlayer::MergePlayer() = default;
MergePlayer::~MergePlayer() = default;

void MergePlayer::fromJSON(const JSONObject& json) {
    // Economy
    json.read("energyInfo", energyInfo);
    json.read("experienceInfo", experienceInfo).read("experienceLocks", experienceLocks);
    json.read("progressiveVideo", progressiveVideo).read("dailyDeals", dailyDeals);

    // Boards
    json.read("knownMergeItems", knownMergeItems);

    // Tasks
    json.read("shownEpisodesIntro", shownEpisodesIntro);
}
