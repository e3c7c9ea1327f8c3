#pragma once

#include "backend/pending/pending_action_parcel.h"

#include <cstdint>

/// A parcel with the number of its stored entry. Numbers only grow, so a list of these in queue
/// order is sorted by number, and everything in flight comes before everything queued.
struct NumberedParcel {
    int64_t number = 0;
    PendingActionParcel parcel;
};

using NumberedParcels = std::vector<NumberedParcel>;

namespace SecuredKeyValue {
class Batch;
}

/// The queue as the device keeps it: each parcel in an encrypted entry of its own, under its
/// number, and a small head that tells which numbers are in flight and which are queued. A new
/// action so writes its own entry and the head, however long the queue.
///
/// `store` writes the new entries, then the head, then the deletions, as one batch that is
/// encrypted on the thread pool and reaches the preferences at the start of the next frame, after
/// every earlier batch; and the preferences always keep a prefix of what was written. So a kill
/// loses at most the entries that the head did not cover yet, and a replaced parcel outlives the
/// one that replaces it, never the other way round; a replaced parcel that survives a kill is sent
/// before its successor, which makes no difference.
class StoredPendingActions {
public:
    /// The name of the head; each entry's name adds its number.
    static std::string headName();

    /// Fills the lists from what is stored, taking over the single record of earlier versions the
    /// first time. False when nothing is stored. A damaged entry is kept aside as a file of the
    /// data folder, and every entry that can still be read is taken.
    bool load(NumberedParcels& inFlight, NumberedParcels& queued);
    /// How many damaged entries this process has set aside, for telling the player.
    static int damagedEntriesFound();

    /// The number for a new parcel; its entry is written with the next `store`.
    int64_t takeNumber() { return next_++; }
    /// For a parcel that must not come back whatever the head says: delivered, or given up.
    void deleteNow(int64_t number);
    /// For a parcel that is still needed until the next head leaves it out: replaced, or removed
    /// with the whole queue.
    void deleteAfterNextHead(int64_t number);
    /// Writes what changed: the new entries, the head, and the deletions that waited for it.
    void store(const NumberedParcels& inFlight, const NumberedParcels& queued);

private:
    bool takeOverEarlierRecord(NumberedParcels& inFlight, NumberedParcels& queued);
    void writeNewEntries(const NumberedParcels& parcels, SecuredKeyValue::Batch& batch) const;

    int64_t next_ = 0;
    /// Every number below it has its entry written, or never needed one.
    int64_t written_ = 0;
    std::vector<int64_t> deleteAfterHead_;
    /// The first number whose entry is sealed: the earlier ones a game before the seals wrote.
    int64_t sealedFrom_ = 0;
};
