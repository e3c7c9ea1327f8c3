#pragma once

#include "backend/player/player_profile.h"
#include "backend/player/section.h"
#include "framework/time/backend_time.h"
#include "platform/base/object.h"
#include "services/social/social_friend.h"

#include <optional>

class PlayerAllWorlds;
struct PlayerExperience;

/// What a list of players shows of each, whether that is the player or somebody else.
class IPlayerShort : public Object {
public:
    IPlayerShort();
    ~IPlayerShort() override;

    virtual const PlayerExperience& experienceInfo() const = 0;
    const std::string& friendId() const { return fullId; }

    /// "Me", or the nickname.
    std::string getName() const;
    /// The nickname, or "Player" and the start of the id.
    std::string getFriendName() const;
    /// What the story's people call this player, if they know.
    std::optional<std::string> getDialogName() const;

    std::string fullId;
    PlayerProfile profile;
    Section<PlayerAllWorlds> worlds;
    /// When this copy was read.
    BackendTime updated;
    bool isMe = false;
    std::optional<SocialFriend> socialAccount;
    /// The player's id on the social network, when the backend knows one.
    std::string socialId;
    /// One of the backend's own players, whose play is simulated: nobody can befriend it.
    bool simulated = false;
};

/// Another player, as friends lists and rankings get them from the backend.
class PlayerShort : public IPlayerShort {
public:
    PlayerShort();
    ~PlayerShort() override;

    void fromJSON(const JSONObject& json);
    const PlayerExperience& experienceInfo() const override { return *experienceInfo_; }

    int score = 0;

private:
    Section<PlayerExperience> experienceInfo_;
};
