#include "server/storage/storage.h"

#include "platform/base/log.h"
#include "server/storage/schema.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <unordered_map>

namespace server {

/// A mutex for each player that a session holds or waits for, and for no other.
class Storage::PlayerLocks {
public:
    struct Entry {
        std::mutex mutex;
        int users = 0;
    };

    Entry& enter(const std::string& playerId) {
        const std::lock_guard lock(mutex_);
        auto& entry = entries_[playerId];
        if (!entry) {
            entry = std::make_unique<Entry>();
        }
        ++entry->users;
        return *entry;
    }

    void leave(const std::string& playerId) {
        const std::lock_guard lock(mutex_);
        const auto found = entries_.find(playerId);
        if (--found->second->users == 0) {
            entries_.erase(found);
        }
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
};

/// Holds one player's mutex in the process.
struct Session::PlayerHold {
    PlayerHold(Storage::PlayerLocks& locks, std::string playerId)
        : locks(locks), playerId(std::move(playerId)), entry(locks.enter(this->playerId)) {
        entry.mutex.lock();
    }
    PlayerHold(const PlayerHold&) = delete;
    ~PlayerHold() {
        entry.mutex.unlock();
        locks.leave(playerId);
    }

    Storage::PlayerLocks& locks;
    const std::string playerId;
    Storage::PlayerLocks::Entry& entry;
};

Storage::Storage(std::string location, int mostConnections)
    : location_(std::move(location)), mostConnections_(std::max(mostConnections, 1)),
      playerLocks_(std::make_unique<PlayerLocks>()) {
    std::unique_ptr<Database> first = Database::open(location_);
    kind_ = first->kind();
    if (kind_ == Database::Kind::Sqlite) {
        // SQLite's own locks are of another kind, so this one does not disturb them.
        sqliteOwnership_ = ::open(location_.c_str(), O_RDONLY | O_CLOEXEC);
        if (sqliteOwnership_ < 0 || flock(sqliteOwnership_, LOCK_EX | LOCK_NB) != 0) {
            ::close(sqliteOwnership_);
            throw DatabaseError("Another server is using " + location_);
        }
    }
    migrateSchema(*first);
    open_ = 1;
    idle_.push_back(std::move(first));
}

Storage::~Storage() {
    idle_.clear();
    // Only now: closing a descriptor of the file would drop the locks of SQLite's connections.
    if (sqliteOwnership_ >= 0) {
        ::close(sqliteOwnership_);
    }
}

std::unique_ptr<Database> Storage::takeConnection() {
    std::unique_lock lock(poolMutex_);
    poolChanged_.wait(lock, [this] { return !idle_.empty() || open_ < mostConnections_; });
    if (!idle_.empty()) {
        std::unique_ptr<Database> connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    ++open_;
    lock.unlock();
    try {
        return Database::open(location_);
    } catch (...) {
        giveBack(nullptr);
        throw;
    }
}

void Storage::giveBack(std::unique_ptr<Database> connection) {
    {
        const std::lock_guard lock(poolMutex_);
        if (connection && connection->isUsable()) {
            idle_.push_back(std::move(connection));
        } else {
            --open_;
        }
    }
    poolChanged_.notify_one();
}

Session::Session(Storage& storage) : storage_(storage), connection_(storage.takeConnection()) {}

Session::~Session() {
    if (isInTransaction_) {
        try {
            connection_->executeScript("ROLLBACK");
        } catch (const DatabaseError& error) {
            Log::warning("[Server] Cannot roll back: {}", error.what());
        }
    }
    playerHold_.reset();
    storage_.giveBack(std::move(connection_));
}

std::optional<std::string> Session::lockPlayer(std::string_view playerId) {
    if (playerHold_ || (isInTransaction_ && storage_.kind() == Database::Kind::Postgres)) {
        throw std::logic_error("A session holds one player at most");
    }
    if (storage_.kind() == Database::Kind::Sqlite) {
        playerHold_ = std::make_unique<PlayerHold>(*storage_.playerLocks_, std::string(playerId));
        return queryOne("SELECT record FROM players WHERE id = ?", {playerId});
    }
    // The row stays locked until the transaction ends, for every process on the database.
    connection_->executeScript("BEGIN");
    isInTransaction_ = true;
    return queryOne("SELECT record FROM players WHERE id = ? FOR UPDATE", {playerId});
}

std::vector<Database::Row> Session::query(std::string_view sql, Database::Values values) {
    return connection_->query(sql, values);
}

std::optional<std::string> Session::queryOne(std::string_view sql, Database::Values values) {
    return connection_->queryOne(sql, values);
}

void Session::change(std::string_view sql, Database::Values values) {
    Change& change = changes_.emplace_back(Change{sql, {}});
    for (const Database::Value& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            change.values.emplace_back(*number);
        } else {
            change.values.emplace_back(std::string(std::get<std::string_view>(value)));
        }
    }
}

void Session::commit() {
    if (storage_.kind() == Database::Kind::Sqlite) {
        const std::lock_guard writer(storage_.writerMutex_);
        Transaction transaction(*connection_);
        writeChanges();
        transaction.commit();
    } else {
        if (!isInTransaction_) {
            connection_->executeScript("BEGIN");
            isInTransaction_ = true;
        }
        writeChanges();
        connection_->executeScript("COMMIT");
        isInTransaction_ = false;
    }
    changes_.clear();
}

void Session::writeChanges() {
    std::vector<Database::Value> values;
    for (const Change& change : changes_) {
        values.clear();
        for (const OwnedValue& value : change.values) {
            values.push_back(
                std::visit([](const auto& each) { return Database::Value(each); }, value));
        }
        connection_->execute(change.sql, values);
    }
}

} // namespace server
