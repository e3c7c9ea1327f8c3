#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

#include <vector>

/// The Christmas event's part of the events' record, "playerChristmasEvent". What a player bought
/// and won stays theirs in the next December too; the gift and the end belong to one December.
struct PlayerChristmasEvent {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// Set once the December of the last gift was found over.
    bool analyticsSend = false;
    bool initialRewardObtained = false;
    /// When the gift was granted; unset in records from before it was kept.
    BackendTime initialRewardTime;
    /// The offers' indexes, in the order bought.
    std::vector<int> purchasedItems;
    /// The stage levels, in the order granted.
    std::vector<int> obtainedRewards;
};

/// Saves the whole record; only the latest stays queued.
class ChristmasEventAction final : public RecordSaveAction {
public:
    explicit ChristmasEventAction(PlayerChristmasEvent record)
        : RecordSaveAction("gameEvents.christmas.update", "playerChristmasEvent", record.toJSON()),
          record_(std::move(record)) {}

    void updatePlayer(Player& player) override;

private:
    PlayerChristmasEvent record_;
};
