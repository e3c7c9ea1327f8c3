#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

/// The weekend sale's part of the events' record, "weekendSale".
struct PlayerWeekendSale {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The start of the window in which the last sale started.
    BackendTime startTime;
    /// The last sale's look, in the manager's list of styles.
    int eventStyleId = 0;
};

/// Saves the whole record; only the latest stays queued.
class UpdateWeekendSaleAction final : public RecordSaveAction {
public:
    explicit UpdateWeekendSaleAction(PlayerWeekendSale record)
        : RecordSaveAction("gameEvents.weekend-sale.update", "weekendSale", record.toJSON()),
          record_(record) {}

    void updatePlayer(Player& player) override;

private:
    PlayerWeekendSale record_;
};
