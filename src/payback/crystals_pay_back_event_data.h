#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

/// Crystals Payback's part of the events' record, "payBackEventData". The crystals spent are a
/// balance of the wallet, "crystalsSpent".
struct CrystalsPayBackEventData {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The start of the current or last event; unset before the first.
    BackendTime paybackEventStartTime;
    /// Crystal spendings counted in the current event.
    int crystalsPurchaseCount = 0;
};

/// Saves the whole record; only the latest stays queued.
class CrystalsPayBackEventPendingAction final : public RecordSaveAction {
public:
    explicit CrystalsPayBackEventPendingAction(CrystalsPayBackEventData record)
        : RecordSaveAction("game-events.crystals-payback-event.update", "payBackEventData",
                           record.toJSON()),
          record_(record) {}

    void updatePlayer(Player& player) override;

private:
    CrystalsPayBackEventData record_;
};
