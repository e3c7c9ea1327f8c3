#pragma once

#include "backend/pending/pending_action.h"
#include "framework/time/backend_time.h"

/// Gift Rush's part of the events' record, "giftRushEvent".
struct PlayerGiftRushEvent {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    /// The end of the current or last event; unset before the first.
    BackendTime giftRushEventEndDate;
    /// The next gift to claim, from 0.
    int currentStep = 0;
    /// The player's average check in whole dollars when the event started: it picks the offers.
    int savedTotalCheck = 0;
};

/// Saves the whole record; only the latest stays queued.
class UpdateGiftRushEventAction final : public RecordSaveAction {
public:
    explicit UpdateGiftRushEventAction(PlayerGiftRushEvent record)
        : RecordSaveAction("game-events.gift-rush-event.update", "playerGiftRushEvent",
                           record.toJSON()),
          record_(record) {}

    void updatePlayer(Player& player) override;

private:
    PlayerGiftRushEvent record_;
};
