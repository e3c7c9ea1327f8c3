#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

#include <vector>

/// Halloween's part of the events' record, "playerHalloweenEvent". It holds no year: what a player
/// collected carries into the next Halloween.
struct PlayerHalloweenEvent {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int candies = 0;
    bool initialRewardObtained = false;
    bool candyBagOfferObtained = false;
    /// The end of the event was logged.
    bool analyticsSend = false;
    /// The levels of the stages whose rewards were granted.
    std::vector<int> obtainedRewards;
    /// The levels of the stages reached and not yet collected; never also in `obtainedRewards`.
    std::vector<int> pendingRewards;
    /// When a store offer was last paid with a video.
    BackendTime timeFromLastRvReward;
};

/// Saves the whole record; only the latest stays queued.
class HalloweenEventAction final : public RecordSaveAction {
public:
    explicit HalloweenEventAction(PlayerHalloweenEvent record)
        : RecordSaveAction("gameEvents.halloween.update", "playerHalloweenEvent", record.toJSON()),
          record_(std::move(record)) {}

    void updatePlayer(Player& player) override;

private:
    PlayerHalloweenEvent record_;
};
