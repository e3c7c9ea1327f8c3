#pragma once

#include "core/json/json.h"
#include "server/storage/database.h"

#include <list>
#include <mutex>
#include <set>
#include <unordered_map>

// What a server that has its SQLite file to itself keeps of its players in memory.

namespace server {

/// A mutex for each player that a session holds or waits for, and for no other.
class PlayerLocks {
private:
    friend class PlayerHold;

    struct Entry {
        std::mutex mutex;
        int users = 0;
    };

    std::mutex& enter(const std::string& playerId);
    void leave(const std::string& playerId);

    std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
};

/// Holds one player's mutex for as long as it lives.
class PlayerHold {
public:
    PlayerHold(PlayerLocks& locks, std::string playerId);
    PlayerHold(const PlayerHold&) = delete;
    PlayerHold& operator=(const PlayerHold&) = delete;
    ~PlayerHold();

private:
    PlayerLocks& locks_;
    const std::string playerId_;
    std::mutex& mutex_;
};

/// The parcel ids of one player that `seen_parcels` holds, with when each was last sent and by
/// which device: what the server that has its SQLite file to itself looks a delivery's ids up in,
/// so that the rows need no index by id and lie in the order in which they were sent.
class SeenParcels {
public:
    /// When the parcel was last sent; none for an id that is new to the player.
    std::optional<std::int64_t> sentAt(std::string_view id) const;
    /// A new id, from the device; or a known one sent again, which stays the device's that sent it
    /// first.
    void note(const std::string& id, std::int64_t sent, std::string_view device);
    /// Forgets what `device` sent before `bound`, and what any device sent before `anyBound`;
    /// tells whether there was any.
    bool forget(std::int64_t bound, std::string_view device, std::int64_t anyBound);

private:
    struct Seen {
        std::int64_t sent;
        std::size_t device;
    };

    /// The few devices of the player, which the ids name by their place here.
    std::vector<std::string> devices_;
    std::unordered_map<std::string, Seen, TextHash, std::equal_to<>> byId_;
    /// The same ids by when they were sent, as views of the keys above.
    std::set<std::pair<std::int64_t, std::string_view>> bySent_;
};

/// A player's record as a session holds it, with the number of the revision that it was read from,
/// and its parcel ids once a session has read them. In PostgreSQL, which other processes write
/// too, also the version of the revision's row that it was read from or written as, and the text
/// that it was written as with its outline: a row that another process wrote since is read against
/// them, as what it holds the same is then shared rather than read again.
struct HeldRecord {
    JSONObject record;
    std::int64_t revision = 0;
    std::unique_ptr<SeenParcels> parcels = nullptr;
    std::string rowVersion = {};
    std::string text = {};
    JsonOutline outline = {};
    /// Whether the row was as this process had left it when the player was last held: only then
    /// is a request made on the guess that it still is (`Session::speculate`).
    bool isCurrent = false;
};

/// The records that were written last, as objects, so that a player's next request need not read
/// and parse its record again. A session takes its player's record out, and puts it back only once
/// committed, so that what a failed request changed in place is never seen again.
class RecordCache {
public:
    static constexpr std::size_t MOST_RECORDS = 1000;

    std::optional<HeldRecord> take(std::string_view playerId);
    /// Forgets the record that was put in longest ago, if there are too many.
    void put(const std::string& playerId, HeldRecord record);

private:
    using Entry = std::pair<std::string, HeldRecord>;

    std::mutex mutex_;
    /// The latest first.
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator, TextHash, std::equal_to<>> places_;
};

/// The rows of the reads that a session asks to remember, by their key: those of the access tokens,
/// which every request reads and only a log-in changes. A session that changes what they read
/// forgets them all when it commits, and a read that began before that is not remembered.
class RememberedReads {
public:
    static constexpr std::size_t MOST_READS = 4000;

    /// What the reads remember now; a read that began with another cannot be remembered.
    std::uint64_t generation() const;
    std::optional<std::vector<Database::Row>> find(std::string_view key);
    void put(const std::string& key, std::vector<Database::Row> rows, std::uint64_t generation);
    void forgetAll();

private:
    mutable std::mutex mutex_;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, std::vector<Database::Row>, TextHash, std::equal_to<>> rows_;
};

} // namespace server
