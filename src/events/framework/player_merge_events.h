#pragma once

#include "app/events/merge_game_event.h"
#include "backend/pending/pending_action.h"
#include "catalog/merge_item_quantity.h"

/// The statuses of every board event that the player has started, under "mergeEvents" of the
/// events' part of the record. It changes only through `MergeGameEventSetStatus`.
struct PlayerMergeEvents {
    void fromJSON(const JSONObject& json);

    /// None for an empty id.
    const MergeEventStatus* getEventStatus(std::string_view eventId) const;
    /// In place of the status with the same id, or at the end; nothing for an empty id.
    void setEventStatus(std::string_view eventId, const MergeEventStatus& status);

    std::vector<MergeEventStatus> currentEvents;
};

/// A board task of an event as the backend could describe it. Nothing makes or reads one yet.
struct MergeEventTaskInfo {
    JSONObject toJSON() const;
    void fromJSON(const JSONObject& json);

    int taskId = 0;
    int taskSequenceId = 0;
    std::vector<MergeItemQuantity> mergeItems;
    std::vector<MergeItemQuantity> prizeItems;
};

/// Saves one event's status. A newer save of the same event replaces a queued older one.
class MergeGameEventSetStatus final : public PendingAction {
public:
    explicit MergeGameEventSetStatus(MergeEventStatus status) : status_(std::move(status)) {}

    std::string_view actionId() const override { return "merge-events.set-status"; }
    std::string_view apiVersion() const override { return "1.0"; }
    JSONObject getActionParams() const override;
    void updatePlayer(Player& player) override;
    bool allowReplacement() const override { return true; }
    bool shouldReplace(const PendingAction& old) const override;

    const MergeEventStatus& status() const { return status_; }

private:
    MergeEventStatus status_;
};
