#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

/// The Gems Bank's part of the events' record, "playerPiggyEvent": the current or last bank.
struct PlayerPiggyEvent {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    BackendTime piggyStart;
    /// Unknown unless that bank was bought out.
    BackendTime piggyBuyout;
    /// The crystals in the bank. They stay after a buyout, for the special offer, until the next
    /// start.
    int piggyCoins = 0;
    /// Every free prize below it was given.
    int nextFreePrizeId = 0;
    /// Bought or declined.
    bool isSpecialOfferBought = false;
    /// Its crystals were paid, or it was declined.
    bool isSpecialOfferRewardCollected = false;
    /// The bought bank's own crystals were paid, so that a unit which arrives later is the special
    /// offer's.
    bool isBuyoutRewardCollected = false;
    /// Set at every start, until the board has taken note.
    bool isItemsExpired = false;
    /// The merge count when the last crystal dropped, or at the start.
    int savedMergesCount = 0;
    int stage = 0;
    /// Banks left unbought since the stage last changed.
    int ignoredSalesCounter = 0;
};

/// Saves the whole record; only the latest stays queued.
class UpdatePiggyEventAction final : public RecordSaveAction {
public:
    explicit UpdatePiggyEventAction(PlayerPiggyEvent record)
        : RecordSaveAction("gameEvents.piggyBank.update", "playerPiggyEvent", record.toJSON()),
          record_(record) {}

    void updatePlayer(Player& player) override;

private:
    PlayerPiggyEvent record_;
};
