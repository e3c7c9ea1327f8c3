#pragma once

#include "backend/player/merge_player.h"
#include "backend/player/player_core_data.h"
#include "backend/player/player_ongoing_events.h"
#include "backend/player/player_short.h"

/// The player record. The backend owns it: every reply replaces it whole, and in between pending
/// actions change it in place. Keep no piece of it across an await: ask `Api` again.
class Player : public IPlayerShort {
public:
    Player();
    ~Player() override;

    /// Reads the "player" of a reply. A missing section reads as a default one.
    void fromJSON(const JSONObject& json);

    const PlayerExperience& experienceInfo() const override { return *mergeData->experienceInfo; }
    /// Stays the same when a profile merge gives the player a new id.
    const std::string& analyticsId() const;

    std::string previousPlayerId;
    /// The id shown to players.
    std::string displayId;
    BackendTime created;
    /// How many times the player has logged in.
    int launch = 0;

    PlayerCoreData coreData;
    Ref<MergePlayer> mergeData;
    PlayerOngoingEvents ongoingEvents;
};
