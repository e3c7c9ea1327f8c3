/*
 * Runs SQL on one SQLite connection: each statement is prepared, bound, stepped to its end and
 * finalized within a single call, and its rows come back as copied strings. Transactions go
 * through the same path, as plain BEGIN, COMMIT and ROLLBACK statements on the shared connection.
 */
#include "server/database.h"

#include "platform/base/files.h"

#include <sqlite3.h>

#include <memory>

namespace server {
namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

int bindValue(sqlite3_stmt* statement, int index, const Database::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return sqlite3_bind_int64(statement, index, *number);
    }
    const std::string_view text = std::get<std::string_view>(value);
    // A null pointer would bind SQL NULL, so an empty view binds "" instead. SQLITE_STATIC makes
    // no copy: the text must outlive the statement.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

Database::Row readRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // NULL reads as an empty string. The byte count is asked for after the text, since
        // fetching the text may convert the value.
        row.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
    }
    return row;
}

} // namespace

Database::Database(const std::string& path) {
    // Made here so that it is its owner's alone; SQLite's side files take after it.
    Files::append(path, "");
    try {
        check(sqlite3_open(path.c_str(), &connection_));
        sqlite3_busy_timeout(connection_, BUSY_TIMEOUT_MS);
        execute("PRAGMA journal_mode = WAL");
    } catch (const DatabaseError& error) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        sqlite3_close(connection_);
        throw DatabaseError("Cannot open " + path + ": " + error.what());
    }
}

Database::~Database() {
    sqlite3_close(connection_);
}

int Database::execute(const char* sql, Values values) {
    query(sql, values);
    return sqlite3_changes(connection_);
}

std::vector<Database::Row> Database::query(const char* sql, Values values) {
    sqlite3_stmt* prepared = nullptr;
    check(sqlite3_prepare_v2(connection_, sql, -1, &prepared, nullptr));
    const Statement statement(prepared, sqlite3_finalize);

    int index = 0;
    // SQLite numbers parameters from 1, so the first value goes to index 1.
    for (const Value& value : values) {
        check(bindValue(prepared, ++index, value));
    }
    std::vector<Row> rows;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
        rows.push_back(readRow(prepared));
    }
    // An error midway throws, and the rows read so far are dropped.
    check(status);
    return rows;
}

std::optional<std::string> Database::queryOne(const char* sql, Values values) {
    std::vector<Row> rows = query(sql, values);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows[0].at(0)));
}

void Database::check(int status) const {
    if (status != SQLITE_OK && status != SQLITE_DONE) {
        throw DatabaseError(sqlite3_errmsg(connection_));
    }
}

Transaction::Transaction(Database& database) : database_(database) {
    // Takes the write lock at once, waiting up to BUSY_TIMEOUT_MS, rather than failing later when
    // a read turns into a write.
    database_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (isCommitted_) {
        return;
    }
    try {
        database_.execute("ROLLBACK");
    } catch (const DatabaseError&) {
        // After some failures, a full disk among them, SQLite has rolled back by itself.
    }
}

void Transaction::commit() {
    database_.execute("COMMIT");
    // Reached only if COMMIT succeeded; otherwise the destructor rolls back.
    isCommitted_ = true;
}

} // namespace server
