#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

/// The free video prize's part of the events' record, "freeVideoPrize": while an offer runs, its
/// end; after its video, the moment it was watched.
struct PlayerFreeVideoPrize {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    BackendTime lastFinishedTime;
};

/// Saves the whole record; only the latest stays queued.
class UpdateFreeVideoPrizeAction final : public RecordSaveAction {
public:
    explicit UpdateFreeVideoPrizeAction(PlayerFreeVideoPrize record)
        : RecordSaveAction("free-video-prize.update", "freeVideoPrize", record.toJSON()),
          freeVideoPrize_(record) {}

    void updatePlayer(Player& player) override;

private:
    PlayerFreeVideoPrize freeVideoPrize_;
};
