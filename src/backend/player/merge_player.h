#pragma once

#include "backend/player/section.h"

#include <string>
#include <vector>

class JSONObject;

// Economy
struct PlayerDailyDeals;
struct PlayerEnergyInfo;
struct PlayerExperience;
struct PlayerExperienceLock;
struct PlayerProgressiveVideo;

// Boards

// Tasks

/// The game state within the player record. It is only ever read as a whole: every change goes to
/// the backend as a pending action.
class MergePlayer : public Object {
public:
    MergePlayer();
    ~MergePlayer() override;

    void fromJSON(const JSONObject& json);

    // Economy
    Section<PlayerEnergyInfo> energyInfo;
    Section<PlayerExperience> experienceInfo;
    std::vector<PlayerExperienceLock> experienceLocks;
    Section<PlayerProgressiveVideo> progressiveVideo;
    Section<PlayerDailyDeals> dailyDeals;

    // Boards
    std::vector<std::string> knownMergeItems;

    // Tasks
    std::vector<std::string> shownEpisodesIntro;

    // TODO(events): "trainShipments".
    // TODO(friends): "superFriendRequests".
};
