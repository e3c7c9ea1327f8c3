#pragma once

#include "backend/player/merge_player.h"
#include "backend/player/player_core_data.h"
#include "backend/player/player_ongoing_events.h"
#include "backend/player/player_profile.h"
#include "framework/time/backend_time.h"

class PlayerAllWorlds;

/// The player record. The backend owns it: every reply replaces it whole, and in between pending
/// actions change it in place. Keep no piece of it across an await: ask `Api` again.
class Player : public Object {
public:
    Player();
    ~Player() override;

    /// Reads the "player" of a reply. A missing section reads as a default one.
    void fromJSON(const JSONObject& json);

    const std::string& friendId() const { return fullId; }
    /// Stays the same when a profile merge gives the player a new id.
    const std::string& analyticsId() const;

    std::string fullId;
    std::string previousPlayerId;
    /// The id shown to players.
    std::string displayId;
    BackendTime created;
    /// When this copy was read, in device time.
    BackendTime updated;
    /// How many times the player has logged in.
    int launch = 0;
    bool isMe = false;

    PlayerProfile profile;
    PlayerCoreData coreData;
    Ref<MergePlayer> mergeData;
    Section<PlayerAllWorlds> worlds;
    PlayerOngoingEvents ongoingEvents;

    // TODO(friends): the social id and account, and the short record of other players.
};
