#include "server/storage/sqlite_database.h"

#include "platform/base/files.h"
#include "server/storage/write_ahead_log.h"

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fmt/core.h>

namespace server {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;
/// The server copies the log back into the file on a thread of its own; a writer does so itself
/// only if that falls far behind. The file is read, not mapped: a connection drops its whole map
/// each time that it finds the log changed, which on a busy server is at every read, and each
/// unmapping stops every thread of the process to flush its address space.
constexpr const char* SETTINGS = "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 10000";

int bindValue(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return sqlite3_bind_int64(statement, index, *number);
    }
    const std::string_view text = std::get<std::string_view>(value);
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

Database::Row readRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
    }
    return row;
}

/// Leaves the statement ready for its next use, whatever happens to this one.
struct Resetting {
    ~Resetting() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_stmt* statement;
};

/// Whether SQLite finds the file sound, reading it without changing it or its side files.
bool isWhole(const std::string& path) {
    sqlite3* connection = nullptr;
    bool isWhole = false;
    if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &check, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            isWhole =
                answer && std::string_view(answer) == "ok" && sqlite3_step(check) == SQLITE_DONE;
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(connection);
    return isWhole;
}

constexpr const char* SIDE_FILES[] = {"", "-wal", "-shm"};

/// Moves the file and its side files to a name that is still free, and returns that name.
std::string setAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int number = 2; Files::exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", path, number);
    }
    for (const char* suffix : SIDE_FILES) {
        if (Files::exists(path + suffix)) {
            std::filesystem::rename(path + suffix, aside + suffix);
        }
    }
    return aside;
}

std::int64_t ageMs(const std::string& path) {
    const auto age =
        std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(path);
    return std::chrono::duration_cast<std::chrono::milliseconds>(age).count();
}

} // namespace

RecoveredFile SqliteDatabase::recover(const std::string& path) {
    const bool isThere = Files::exists(path) && std::filesystem::file_size(path) > 0;
    // A log that lost committed frames is damage of the file, which SQLite would open without them.
    if (isThere && !isWriteAheadLogDamaged(path) && isWhole(path)) {
        return {};
    }
    RecoveredFile recovered{.wasMissing = !isThere};
    if (isThere) {
        recovered.setAside = setAside(path);
        recovered.outcome = RecoveredFile::Outcome::StartedAnew;
    }
    const std::string copy = copyPath(path);
    if (Files::exists(copy) && isWhole(copy)) {
        for (const char* suffix : SIDE_FILES) {
            Files::remove(path + suffix);
        }
        std::filesystem::copy_file(copy, path);
        recovered.outcome = RecoveredFile::Outcome::BackToCopy;
        recovered.copyAgeMs = ageMs(copy);
    }
    return recovered;
}

void SqliteDatabase::keepCopy(const std::string& path) {
    const std::string copy = copyPath(path);
    const std::string next = copy + ".new";
    // What a copy that was cut short left, its journal too: SQLite would roll that back into it.
    Files::remove(next);
    Files::remove(next + "-journal");
    // Made here so that it is its owner's alone, as the file is.
    Files::append(next, "");
    SqliteDatabase(path).execute("VACUUM INTO ?", std::array<Value, 1>{next});
    std::filesystem::rename(next, copy);
}

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // Made here so that it is its owner's alone; SQLite's side files take after it.
    Files::append(path, "");
    try {
        check(sqlite3_open(path.c_str(), &connection_));
        sqlite3_busy_timeout(connection_, BUSY_TIMEOUT_MS);
        executeScript(SETTINGS);
    } catch (const DatabaseError& error) {
        sqlite3_close(connection_);
        throw DatabaseError("Cannot open " + path + ": " + error.what());
    }
}

SqliteDatabase::~SqliteDatabase() {
    for (const auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection_);
}

int SqliteDatabase::execute(std::string_view sql, std::span<const Value> values) {
    query(sql, values);
    return sqlite3_changes(connection_);
}

std::vector<Database::Row> SqliteDatabase::query(std::string_view sql,
                                                 std::span<const Value> values) {
    const Resetting statement{bound(sql, values)};
    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement.statement)) == SQLITE_ROW) {
        rows.push_back(readRow(statement.statement));
    }
    check(status);
    return rows;
}

void SqliteDatabase::executeScript(const char* sql) {
    check(sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr));
}

sqlite3_stmt* SqliteDatabase::bound(std::string_view sql, std::span<const Value> values) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* prepared = nullptr;
        check(sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()),
                                 SQLITE_PREPARE_PERSISTENT, &prepared, nullptr));
        found = statements_.emplace(sql, prepared).first;
    }
    sqlite3_stmt* statement = found->second;
    int index = 0;
    for (const Value& value : values) {
        if (const int status = bindValue(statement, ++index, value); status != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            check(status);
        }
    }
    return statement;
}

void SqliteDatabase::check(int status) const {
    if (status != SQLITE_OK && status != SQLITE_DONE) {
        throw DatabaseError(sqlite3_errmsg(connection_));
    }
}

} // namespace server
