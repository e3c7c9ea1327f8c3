/*
 * Loads a SQLite table into a map once, then stores changes on a background thread. Opening sets a
 * damaged file aside and hands a ready Database to the Writer. From then on a write only joins a
 * map of pending changes, which the thread stores in one transaction after a short wait; a batch
 * that fails returns to the map. One mutex guards the pending changes and another the database,
 * and where both are needed the database's is taken first.
 */
#include "platform/device/preferences_file.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/write_ahead_log.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

/// Writes that belong together usually come within one frame, and then share a transaction.
constexpr std::chrono::milliseconds GATHERING_TIME{200};

using Changes = std::map<std::string, std::optional<PreferenceValue>>;

// Carries SQLite's result code, by which openAndLoad tells a file to replace from one that it must
// leave in place and report.
struct DatabaseError : std::runtime_error {
    DatabaseError(int code, const char* message) : std::runtime_error(message), code(code) {}

    /// A file of another shape fails with a plain error.
    bool isDamage() const {
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
    }

    int code;
};

class Database {
public:
    explicit Database(const std::string& path) {
        // SQLite would create the file readable by all; its journal copies the file's rights.
        if (!Files::exists(path)) {
            Files::write(path, "");
        }
        sqlite3* opened = nullptr;
        const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite usually hands back a connection even when opening fails. It is taken over before
        // the check, which reads the message from it, and is closed when the check throws.
        connection_.reset(opened);
        check(result);
    }

    PreferenceEntries load() {
        // SQLite may open a file without write access as read-only and report success, so this is
        // asked before any change is accepted.
        if (sqlite3_db_readonly(connection_.get(), "main") == 1) {
            throw DatabaseError(SQLITE_READONLY, "the file is read-only");
        }
        const Statement verdict = prepare("PRAGMA quick_check");
        if (!step(verdict) || textOf(verdict, 0) != "ok") {
            throw DatabaseError(SQLITE_CORRUPT, "it fails its integrity check");
        }
        // The statement still stands on its row, and SQLite refuses to switch to WAL while another
        // statement is active. The rows below are scoped to their loop for the same reason.
        sqlite3_reset(verdict.get());
        execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
        PreferenceEntries entries;
        for (const Statement rows = prepare("SELECT key, value FROM preferences"); step(rows);) {
            // The value column is declared without a type, so SQLite keeps integers and texts as
            // they were bound.
            if (sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER) {
                entries[textOf(rows, 0)] = sqlite3_column_int(rows.get(), 1);
            } else {
                entries[textOf(rows, 0)] = textOf(rows, 1);
            }
        }
        execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        return entries;
    }

    void store(const Changes& changes) {
        execute("BEGIN");
        try {
            for (const auto& [key, value] : changes) {
                storeOne(key, value);
            }
            execute("COMMIT");
        } catch (const DatabaseError&) {
            // Ends the transaction so that the next BEGIN can succeed. The result is ignored:
            // SQLite may have rolled back already, and the first error is the one to report.
            sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    void storeOne(const std::string& key, const std::optional<PreferenceValue>& value) {
        const Statement statement = prepare(value ? "REPLACE INTO preferences VALUES (?, ?)"
                                                  : "DELETE FROM preferences WHERE key = ?");
        bindText(statement, 1, key);
        if (value && std::holds_alternative<int>(*value)) {
            sqlite3_bind_int(statement.get(), 2, std::get<int>(*value));
        } else if (value) {
            bindText(statement, 2, std::get<std::string>(*value));
        }
        step(statement);
    }

    int check(int result) const {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) {
            throw DatabaseError(result, sqlite3_errmsg(connection_.get()));
        }
        return result;
    }
    void execute(const char* sql) {
        check(sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr));
    }
    Statement prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }
    bool step(const Statement& statement) {
        return check(sqlite3_step(statement.get())) == SQLITE_ROW;
    }
    static void bindText(const Statement& statement, int index, const std::string& text) {
        // SQLITE_STATIC makes SQLite use the text in place, so it must outlive the statement, as
        // the arguments of storeOne do.
        sqlite3_bind_text(statement.get(), index, text.data(), int(text.size()), SQLITE_STATIC);
    }
    static std::string textOf(const Statement& row, int column) {
        // The blob is asked for before its size, the order that SQLite requires. It is null for an
        // empty value.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row.get(), column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(row.get(), column)) : std::string();
    }

    // Closing fails while a statement is unfinished, so statements stay local to the methods that
    // prepare them.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
};

/// Moves the file and its journal to a name that is still free, and returns that name.
std::string setAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; Files::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", path, number);
    }
    // The journal files keep their suffixes, so they still belong to the moved database and do not
    // lie beside its successor.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (Files::exists(path + suffix)) {
            std::filesystem::rename(path + suffix, aside + suffix);
        }
    }
    return aside;
}

Database openAndLoad(const std::string& path, PreferenceEntries& entries, bool& wasDamaged) {
    const auto attempt = [&] {
        Database database(path);
        // Assigned only once loading has succeeded, so a failed attempt leaves the caller's
        // entries alone.
        entries = database.load();
        return database;
    };
    const auto giveUp = [&](std::string_view damage) {
        Log::warning("[Preferences] The saved data is damaged ({}). It is kept as {}, and the game "
                     "starts without it.",
                     damage, setAside(path));
        wasDamaged = true;
    };
    // SQLite would open the file without the log's damaged writes and never say so.
    if (const std::optional<std::string> damage = WriteAheadLog::damage(path)) {
        giveUp(*damage);
        return attempt();
    }
    try {
        return attempt();
    } catch (const DatabaseError& error) {
        if (!error.isDamage()) {
            throw std::runtime_error(
                fmt::format("Cannot use the saved data in {}: {}.", path, error.what()));
        }
        // The failed attempt has closed its connection by now, so the file can be moved. The next
        // attempt then finds none and creates it.
        giveUp(error.what());
    }
    return attempt();
}

} // namespace

class PreferencesFile::Writer {
public:
    explicit Writer(Database database) : database_(std::move(database)) {}
    ~Writer() {
        // The stop request ends either wait of the thread at once. After the join, one last flush
        // on this thread tries what is still pending.
        thread_.request_stop();
        thread_.join();
        flush();
    }

    void add(std::string key, std::optional<PreferenceValue> value) {
        const std::lock_guard lock(changesMutex_);
        // A newer change replaces a pending one for the same key: 1 and then 2 leads to a single
        // write of 2.
        changes_.insert_or_assign(std::move(key), std::move(value));
        changed_.notify_one();
    }

    void flush() {
        // Held for the whole flush, so that a caller waits for a batch that the thread is storing
        // instead of finding no changes and returning early. It also keeps batches in order.
        const std::lock_guard writing(databaseMutex_);
        std::unique_lock lock(changesMutex_);
        Changes taken = std::exchange(changes_, {});
        // Released while the disk works, so that add does not wait for it.
        lock.unlock();
        if (taken.empty() || tryToStore(taken)) {
            return;
        }
        // Kept for the next attempt, under whatever is newer.
        lock.lock();
        // Merging moves only keys that are absent: if a=1 failed and a=2 came meanwhile, a=2
        // stays.
        changes_.merge(taken);
        changed_.notify_one();
    }

    bool isFailing() const { return isFailing_; }

private:
    void serve(const std::stop_token& stop) {
        std::unique_lock lock(changesMutex_);
        // With changes pending, the wait gives true even after a stop request, hence the second
        // test; the destructor stores the rest.
        while (changed_.wait(lock, stop, [this] { return !changes_.empty(); }) &&
               !stop.stop_requested()) {
            // The condition is never true, so further changes do not end this wait, only the time
            // or a stop. The lock is free meanwhile for add.
            changed_.wait_for(lock, stop, GATHERING_TIME, [] { return false; });
            lock.unlock();
            flush();
            lock.lock();
        }
    }

    bool tryToStore(const Changes& changes) {
        try {
            database_.store(changes);
            isFailing_ = false;
        } catch (const DatabaseError& error) {
            // The exchange gives the former state, so a run of failures is logged once, until a
            // success resets it.
            if (!isFailing_.exchange(true)) {
                Log::exception(error, "[Preferences] Cannot save: ");
            }
        }
        return !isFailing_;
    }

    std::mutex databaseMutex_;
    Database database_;
    std::atomic<bool> isFailing_ = false;
    std::mutex changesMutex_;
    std::condition_variable_any changed_;
    Changes changes_;
    // Declared last, because the thread starts at once and uses the members above.
    std::jthread thread_{[this](const std::stop_token& stop) { serve(stop); }};
};

// The flag is declared before the writer, so it is already initialised when openAndLoad sets it
// through the reference.
PreferencesFile::PreferencesFile(const std::string& path, PreferenceEntries& entries)
    : writer_(std::make_unique<Writer>(openAndLoad(path, entries, wasDamaged_))) {}

PreferencesFile::~PreferencesFile() = default;

void PreferencesFile::write(std::string key, std::optional<PreferenceValue> value) {
    writer_->add(std::move(key), std::move(value));
}

void PreferencesFile::flush() {
    writer_->flush();
}

bool PreferencesFile::isFailing() const {
    return writer_->isFailing();
}
