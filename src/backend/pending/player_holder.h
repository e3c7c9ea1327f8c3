#pragma once

#include "backend/pending/stored_pending_actions.h"
#include "platform/base/task.h"

#include <map>

/// The stored half of the queue: what waits, what is in flight, and what is not yet applied.
/// Game code goes through `ApiPendingActions`.
class PendingActions_PlayerHolder : public Object {
public:
    /// The most text of parcels that one delivery carries: well under what the server takes in
    /// one request, however little it compresses.
    static constexpr std::size_t MOST_BYTES_A_DELIVERY = 2 << 20;

    static std::string getStorageKey();
    /// Empty when nothing is stored.
    static Task<Ref<PendingActions_PlayerHolder>> getFromStorage();

    void addAction(const Ref<PendingAction>& action);
    /// As `addAction`, but the player's listeners hear of it with the next change.
    void storeAction(const Ref<PendingAction>& action);
    void addActionLater(Ref<PendingAction> action);
    void sendFromBuffer();
    void applyPendingActions(Player& player) const;
    void removeAll();

    /// The oldest queued parcels, as many as one delivery carries, now in flight.
    PendingActionParcels takePendingActions();
    void confirmDelivery();
    void returnPendingActions(std::string_view url);
    /// Puts what was in flight when the game ended back at the front, all of it: the server skips
    /// a parcel that it has seen, so sending one again is safe, and dropping one loses it.
    void findUnconfirmedActions();

    bool hasPendingActions() const { return !pending_.empty(); }
    int getPendingCount() const { return static_cast<int>(pending_.size()); }
    int getUndeliveredCount() const;

    /// Stores what changed since the last save.
    void save();
    void flush();

private:
    void flushBuffer();
    void applyPendingAction(const Ref<PendingAction>& action);
    void pushPendingAction(const Ref<PendingAction>& action);
    /// Drops these for good: delivered, or too many to bring back.
    void forgetUnconfirmed(NumberedParcels::iterator from);
    void requeueUnconfirmed();
    void indexReplaceable();
    void updateAndSave();

    /// Oldest first.
    NumberedParcels pending_;
    NumberedParcels notConfirmed_;
    /// By type, the numbers of the queued parcels that still hold their action: the only ones that
    /// a new action may replace. So a move need not look through the whole queue.
    std::map<std::string, std::vector<int64_t>, std::less<>> replaceable_;
    std::vector<Ref<PendingAction>> actionsBuffer_;
    StoredPendingActions stored_;
    bool isDirty_ = false;
};
