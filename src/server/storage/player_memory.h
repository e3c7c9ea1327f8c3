#pragma once

#include "core/json/json.h"
#include "server/storage/database.h"

#include <list>
#include <mutex>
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

/// The records that were written last, as objects, so that a player's next request need not read
/// and parse its record again. A session takes its player's record out, and puts it back only once
/// committed, so that what a failed request changed in place is never seen again.
class RecordCache {
public:
    static constexpr std::size_t MOST_RECORDS = 1000;

    std::optional<JSONObject> take(std::string_view playerId);
    /// Forgets the record that was put in longest ago, if there are too many.
    void put(const std::string& playerId, JSONObject record);

private:
    using Entry = std::pair<std::string, JSONObject>;

    std::mutex mutex_;
    /// The latest first.
    std::list<Entry> order_;
    std::unordered_map<std::string, std::list<Entry>::iterator, TextHash, std::equal_to<>> places_;
};

} // namespace server
