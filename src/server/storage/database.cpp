/*
 * Opens the database that a location names, hides passwords in the locations that are shown, and
 * builds the simpler queries and the transactions on the two kinds of database. Transaction begins
 * in its constructor and rolls back in its destructor unless commit() has succeeded.
 */
#include "server/storage/database.h"

#include "server/storage/postgres_database.h"
#include "server/storage/sqlite_database.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::string_view URL_SCHEMES[] = {"postgresql://", "postgres://"};
constexpr std::string_view HIDDEN = "***";

/// Replaces the value of each `password=` among the URL's parameters.
std::string withoutPasswordParameter(std::string url) {
    const std::size_t query = url.find('?');
    // `at` stands on the '?' or an '&', so a parameter begins right after it. Without a '?' the
    // loop does not run.
    for (std::size_t at = query; at != std::string::npos && at < url.size();
         at = url.find('&', at + 1)) {
        constexpr std::string_view KEY = "password=";
        if (url.compare(at + 1, KEY.size(), KEY) == 0) {
            const std::size_t start = at + 1 + KEY.size();
            // The last parameter has no '&' after it; min() then turns npos into the text's end.
            const std::size_t end = std::min(url.find('&', start), url.size());
            url.replace(start, end - start, HIDDEN);
        }
    }
    return url;
}

} // namespace

std::unique_ptr<Database> Database::open(const std::string& location) {
    if (isPostgresUrl(location)) {
        return std::make_unique<PostgresDatabase>(location);
    }
    // Whatever lacks a PostgreSQL scheme is taken for SQLite, a mistyped scheme included.
    return std::make_unique<SqliteDatabase>(location);
}

bool Database::isPostgresUrl(std::string_view location) {
    return std::ranges::any_of(
        URL_SCHEMES, [&](std::string_view scheme) { return location.starts_with(scheme); });
}

std::string Database::shownLocation(std::string_view location) {
    if (!isPostgresUrl(location)) {
        return std::string(location);
    }
    std::string url(location);
    const std::size_t userStart = url.find("://") + 3;
    // The last '@' before the parameters ends the user part, so an '@' within the password is
    // hidden too: user:p@ss@host is shown as user:***@host.
    const std::size_t userEnd = url.rfind('@', url.find('?'));
    if (userEnd != std::string::npos && userEnd > userStart) {
        const std::size_t colon = url.find(':', userStart);
        // Without a password the first colon found is the port's, behind the '@', or there is none
        // and npos is larger; nothing is replaced then.
        if (colon < userEnd) {
            url.replace(colon + 1, userEnd - colon - 1, HIDDEN);
        }
    }
    return withoutPasswordParameter(url);
}

std::optional<std::string> Database::queryOne(std::string_view sql, Values values) {
    std::vector<Row> rows = query(sql, values);
    // Gives the first column of the first row and ignores further rows.
    return rows.empty() ? std::nullopt : std::optional(std::move(rows[0].at(0)));
}

std::vector<std::vector<Database::Row>> Database::queryEach(std::span<const Statement> statements) {
    std::vector<std::vector<Row>> rows;
    for (const Statement& statement : statements) {
        rows.push_back(query(statement.sql, statement.values));
    }
    return rows;
}

// Runs every statement in order but returns the rows of the last one only; no statements give no
// rows.
std::vector<Database::Row> Database::queryAll(std::span<const Statement> statements) {
    std::vector<std::vector<Row>> rows = queryEach(statements);
    return rows.empty() ? std::vector<Row>() : std::move(rows.back());
}

namespace {

/// A statement of the transaction's own. SQLite prepares each once for its connection, as nearly
/// every request has a transaction to itself.
void run(Database& database, const char* sql) {
    if (database.kind() == Database::Kind::Sqlite) {
        database.execute(sql);
    } else {
        database.executeScript(sql);
    }
}

} // namespace

Transaction::Transaction(Database& database) : database_(database) {
    // IMMEDIATE takes SQLite's write lock at the start. A plain BEGIN would take it at the first
    // write, which can fail after the transaction has already read.
    run(database_, database_.kind() == Database::Kind::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (isCommitted_) {
        return;
    }
    // A destructor must not let an exception out: during the unwinding of another one it would end
    // the process.
    try {
        run(database_, "ROLLBACK");
    } catch (const DatabaseError&) {
        // After some failures, a full disk or a lost connection among them, there is nothing left
        // to roll back.
    }
}

void Transaction::commit() {
    run(database_, "COMMIT");
    // Set only after COMMIT has gone through; if that throws, the destructor still rolls back.
    isCommitted_ = true;
}

} // namespace server
