/*
 * Measures the twelve-hour wait on a clock and turns the built-in friend's record into JSON and
 * back. The writer and the reader must keep the same four keys, and the save action carries the
 * whole record.
 */
#include "social/friends/super_friend_requests.h"

#include "backend/player/merge_player.h"
#include "backend/player/section_definition.h"
#include "core/json/json.h"

bool SuperFriendRequests::canSendRequest(BackendTime lastTime) {
    if (lastTime.timestamp <= 0) {
        return true;
    }
    const std::int64_t passed =
        BackendTime::BackendNow().asBackendTime() - lastTime.asBackendTime();
    // As an unsigned number a negative span is huge and passes: -1 ms allows, 43,199,999 ms
    // refuses, exactly 43,200,000 ms allows.
    return static_cast<std::uint64_t>(passed) >= static_cast<std::uint64_t>(REQUESTS_INTERVAL_MS);
}

JSONObject SuperFriendRequests::toJSON() const {
    JSONObject json{{"lastSuperFriendSendEnergyTime", lastSuperFriendSendEnergyTime},
                    {"lastAskEnergyTime", lastAskEnergyTime},
                    {"lastSendEnergyTime", lastSendEnergyTime}};
    // With no gift waiting, the key is left out altogether.
    if (superFriendEnergyMassage) {
        json.set("superFriendEnergyMassage", superFriendEnergyMassage->toJSON());
    }
    return json;
}

void SuperFriendRequests::fromJSON(const JSONObject& json) {
    json.read("superFriendEnergyMassage", superFriendEnergyMassage)
        .read("lastSuperFriendSendEnergyTime", lastSuperFriendSendEnergyTime)
        .read("lastAskEnergyTime", lastAskEnergyTime)
        .read("lastSendEnergyTime", lastSendEnergyTime);
}

JSONObject SaveSuperFriendRequestsPendingAction::getActionParams() const {
    return {{"superFriendRequests", requests_}};
}

// Overwrites the gift and all three clocks together, so the action must be built from a complete
// record.
void SaveSuperFriendRequestsPendingAction::updatePlayer(MergePlayer& player) {
    *player.superFriendRequests = requests_;
}

template class Section<SuperFriendRequests>;
