/*
 * Keeps player state in memory: mutexes for players in use, parcel ids, records for reuse and
 * remembered rows. A hold counts itself as a user of the player's mutex before locking it, and
 * leaves after unlocking. Parcel ids and cached records are each indexed twice, so both indexes
 * change together. The parcel ids have no lock of their own.
 */
#include "server/storage/player_memory.h"

#include <algorithm>

namespace server {

std::optional<std::int64_t> SeenParcels::sentAt(std::string_view id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? std::nullopt : std::optional(found->second.sent);
}

void SeenParcels::note(const std::string& id, std::int64_t sent, std::string_view device) {
    if (const auto found = byId_.find(id); found != byId_.end()) {
        // The set is ordered by time, so the old pair must leave it before the id is filed under
        // the new time.
        bySent_.erase({found->second.sent, found->first});
        found->second.sent = sent;
        bySent_.emplace(sent, found->first);
        return;
    }
    auto place = std::ranges::find(devices_, device);
    if (place == devices_.end()) {
        place = devices_.emplace(devices_.end(), device);
    }
    const auto added =
        byId_.emplace(id, Seen{sent, static_cast<std::size_t>(place - devices_.begin())});
    // The view is of the map's own key, not of the argument, and a rehash leaves that key where it
    // is.
    bySent_.emplace(sent, added.first->first);
}

bool SeenParcels::forget(std::int64_t bound, std::string_view device, std::int64_t anyBound) {
    bool isAnyForgotten = false;
    // Oldest first, so the walk stops at `bound`. With `bound` 100 and `anyBound` 40, an id sent
    // at 30 goes whoever sent it, and one sent at 60 only if it is the device's.
    for (auto each = bySent_.begin(); each != bySent_.end() && each->first < bound;) {
        const auto found = byId_.find(each->second);
        if (each->first < anyBound || devices_[found->second.device] == device) {
            each = bySent_.erase(each);
            byId_.erase(found);
            isAnyForgotten = true;
        } else {
            ++each;
        }
    }
    return isAnyForgotten;
}

PlayerHold::PlayerHold(PlayerLocks& locks, std::string playerId)
    : locks_(locks), playerId_(std::move(playerId)), mutex_(locks.enter(playerId_)) {
    // Waits outside the table's lock, so that waiting for one player holds up no other. A thread
    // must not hold the same player twice.
    mutex_.lock();
}

PlayerHold::~PlayerHold() {
    // Unlocked first, as the last user to leave destroys the mutex.
    mutex_.unlock();
    locks_.leave(playerId_);
}

std::mutex& PlayerLocks::enter(const std::string& playerId) {
    const std::lock_guard lock(mutex_);
    auto& entry = entries_[playerId];
    if (!entry) {
        entry = std::make_unique<Entry>();
    }
    ++entry->users;
    return entry->mutex;
}

void PlayerLocks::leave(const std::string& playerId) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(playerId);
    if (--found->second->users == 0) {
        entries_.erase(found);
    }
}

std::optional<HeldRecord> RecordCache::take(std::string_view playerId) {
    const std::lock_guard lock(mutex_);
    const auto found = places_.find(playerId);
    if (found == places_.end()) {
        return std::nullopt;
    }
    HeldRecord record = std::move(found->second->second);
    order_.erase(found->second);
    places_.erase(found);
    return record;
}

void RecordCache::put(const std::string& playerId, HeldRecord record) {
    const std::lock_guard lock(mutex_);
    if (const auto found = places_.find(playerId); found != places_.end()) {
        order_.erase(found->second);
        places_.erase(found);
    }
    order_.emplace_front(playerId, std::move(record));
    places_.emplace(playerId, order_.begin());
    if (order_.size() > MOST_RECORDS) {
        // The index goes first, as its key is read from the list entry about to be dropped.
        places_.erase(order_.back().first);
        order_.pop_back();
    }
}

std::uint64_t RememberedReads::generation() const {
    const std::lock_guard lock(mutex_);
    return generation_;
}

std::optional<std::vector<Database::Row>> RememberedReads::find(std::string_view key) {
    const std::lock_guard lock(mutex_);
    const auto found = rows_.find(key);
    return found == rows_.end() ? std::nullopt : std::optional(found->second);
}

void RememberedReads::put(const std::string& key, std::vector<Database::Row> rows,
                          std::uint64_t generation) {
    const std::lock_guard lock(mutex_);
    // Rows read at generation 5 are dropped if `forgetAll` has since made it 6, as they may be out
    // of date.
    if (generation != generation_) {
        return;
    }
    // Dropped all at once when full: a reading costs little, and so the bound stays simple.
    if (rows_.size() >= MOST_READS) {
        rows_.clear();
    }
    rows_.insert_or_assign(key, std::move(rows));
}

void RememberedReads::forgetAll() {
    const std::lock_guard lock(mutex_);
    ++generation_;
    rows_.clear();
}

} // namespace server
