#pragma once

#include "backend/pending/pending_action_parcel.h"
#include "platform/base/task.h"

/// The stored half of the queue: what waits, what is in flight, and what is not yet applied.
/// Game code goes through `ApiPendingActions`.
class PendingActions_PlayerHolder : public JSONSupport {
public:
    /// The most in-flight actions that are brought back after the game ended in mid-request.
    static constexpr std::size_t MAX_ACTIONS = 200;

    static std::string getStorageKey();
    /// Empty when nothing is stored.
    static Task<Ref<PendingActions_PlayerHolder>> getFromStorage();

    void addAction(const Ref<PendingAction>& action);
    void addActionLater(Ref<PendingAction> action);
    void sendFromBuffer();
    void applyPendingActions(Player& player) const;
    void removeAll();

    PendingActionParcels takePendingActions();
    void confirmDelivery();
    void returnPendingActions(std::string_view url);
    /// Puts what was in flight when the game ended back at the front.
    void findUnconfirmedActions();

    bool hasPendingActions() const { return !pending_.empty(); }
    int getPendingCount() const { return static_cast<int>(pending_.size()); }
    int getUndeliveredCount() const;

    void save();
    void flush();

    JSONObject toJSON() const override;
    void fromJSON(const JSONObject& json) override;

private:
    void flushBuffer();
    void applyPendingAction(const Ref<PendingAction>& action);
    void pushPendingAction(const Ref<PendingAction>& action);
    void requeueUnconfirmed();
    void updateAndSave();

    PendingActionParcels pending_;
    PendingActionParcels notConfirmed_;
    std::vector<Ref<PendingAction>> actionsBuffer_;
    bool isDirty_ = false;
};
