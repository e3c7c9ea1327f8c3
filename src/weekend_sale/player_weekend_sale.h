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
class UpdateWeekendSaleAction final : public PendingAction {
public:
    explicit UpdateWeekendSaleAction(PlayerWeekendSale record) : record_(record) {}

    std::string_view actionId() const override { return "gameEvents.weekend-sale.update"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction&) const override { return true; }

private:
    PlayerWeekendSale record_;
};
