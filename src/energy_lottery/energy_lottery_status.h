#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

#include <vector>

/// One of the nine tickets of a lottery set.
struct EnergyScratchTicket {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// In energy.
    int prize = 0;
    bool scratched = false;
};

/// The Energy Lottery's part of the events' record, "energyLotteryStatus": the day's set of
/// tickets and what was taken of it.
struct EnergyLotteryStatus {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int scratchedCount() const;

    /// 10 ms after the local midnight of the day on which the set was drawn.
    BackendTime startTime;
    /// The start of the slot in which the last ticket was scratched; unset while a scratch is open.
    BackendTime collectedTime;
    /// In the order shown.
    std::vector<EnergyScratchTicket> tickets;
    /// Videos watched for extra scratches on this set.
    int watchedRv = 0;
    /// Visits in which a ticket was scratched.
    int session = 0;
    /// Sets bought on the set's day.
    int refresh = 0;
};

/// Saves the whole record.
class EnergyLotterySaveAction final : public PendingAction {
public:
    explicit EnergyLotterySaveAction(EnergyLotteryStatus status) : status_(std::move(status)) {}

    std::string_view actionId() const override { return "energy-lottery.save"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;

private:
    EnergyLotteryStatus status_;
};
