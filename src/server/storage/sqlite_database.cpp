#include "server/storage/sqlite_database.h"

#include "platform/base/files.h"

#include <sqlite3.h>

namespace server {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;
/// The server copies the log back into the file on a thread of its own; a writer does so itself
/// only if that falls far behind.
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

} // namespace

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
