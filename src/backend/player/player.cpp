/*
 * Reads the player record of a reply: ids and profile first, then the nested parts for account,
 * game state and events.
 */
#include "backend/player/player.h"

#include "core/json/json.h"

// `mergeData` exists from the start, because `experienceInfo()` dereferences it without a check.
Player::Player() : mergeData(makeRef<MergePlayer>()) {}
Player::~Player() = default;

void Player::fromJSON(const JSONObject& json) {
    json.read("id", fullId).read("previousId", previousPlayerId).read("displayId", displayId);
    json.read("created", created).read("launch", launch).read("profile", profile);
    coreData.fromJSON(json.get<JSONObject>("coreData"));
    json.read("mergeData", mergeData).read("worlds", worlds);
    ongoingEvents.fromJSON(json.get<JSONObject>("ongoingEvents"));
    // The time of reading, not a value of the reply; `PlayerShort` reads its own from JSON.
    updated = BackendTime::Now();
}

const std::string& Player::analyticsId() const {
    // With `fullId` "B7" and `previousPlayerId` "A3" this gives "A3"; with no previous id it gives
    // "B7".
    return previousPlayerId.empty() ? fullId : previousPlayerId;
}
