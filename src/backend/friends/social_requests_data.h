#pragma once

#include "backend/player/player_profile.h"
#include "framework/time/backend_time.h"
#include "platform/base/named_enum.h"

#include <string>

class JSONObject;

/// A request on its way to another player: "ask-energy", "send-energy" or "friend-request".
struct RequestData {
    std::string recipientId;
    std::string requestType;

    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);
};

/// A request from another player, as the backend lists those addressed to the player.
struct RequestInfo {
    const std::string& friendId() const { return fromId; }

    void fromJSON(const JSONObject& json);

    std::string requestId;
    std::string fromId;
    BackendTime requestDate;
    PlayerProfile profile;
    std::string requestType;
};

/// How the backend took a friend request that the player accepted.
NAMED_ENUM(AddFriendStatus, Failed, Success, TooManyFriends);
