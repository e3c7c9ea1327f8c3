#include "server/storage/postgres_database.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace server {
namespace {

/// Bounds on a request that waits for a player whom another holds, and on one that holds a player
/// while it stands still, so that no request outlives the client's patience by much. And one plan
/// for each prepared statement, made once: every statement finds its rows by a key whatever its
/// values, but the lookup of a delivery's parcel ids, which looked cheaper planned for its values,
/// was planned again for every request.
constexpr const char* SESSION_SETTINGS = "SET lock_timeout = '20s';"
                                         "SET idle_in_transaction_session_timeout = '60s';"
                                         "SET client_min_messages = warning;"
                                         "SET plan_cache_mode = force_generic_plan";

/// Our statements write `?` for each value; PostgreSQL numbers them.
std::string numbered(std::string_view sql) {
    std::string text;
    int number = 0;
    for (const char character : sql) {
        if (character == '?') {
            text += '$' + std::to_string(++number);
        } else {
            text += character;
        }
    }
    return text;
}

std::string textOf(const Database::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return std::string(std::get<std::string_view>(value));
}

void ignoreNotice(void*, const char*) {}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Result checked(pg_conn* connection, PGresult* result) {
    Result owned(result, PQclear);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw DatabaseError(PQerrorMessage(connection));
    }
    return owned;
}

/// A statement's values as libpq takes them.
struct Texts {
    explicit Texts(std::span<const Database::Value> values) {
        texts.reserve(values.size());
        for (const Database::Value& value : values) {
            pointers.push_back(texts.emplace_back(textOf(value)).c_str());
        }
    }
    int count() const { return static_cast<int>(pointers.size()); }

    std::vector<std::string> texts;
    std::vector<const char*> pointers;
};

Result run(pg_conn* connection, const std::string& name, std::span<const Database::Value> values) {
    const Texts texts(values);
    return checked(connection, PQexecPrepared(connection, name.c_str(), texts.count(),
                                              texts.pointers.data(), nullptr, nullptr, 0));
}

/// The rows of a statement's result.
std::vector<Database::Row> rowsOf(const PGresult* table) {
    std::vector<Database::Row> rows(PQntuples(table));
    for (int row = 0; row < PQntuples(table); ++row) {
        for (int column = 0; column < PQnfields(table); ++column) {
            rows[row].emplace_back(PQgetvalue(table, row, column), PQgetlength(table, row, column));
        }
    }
    return rows;
}

} // namespace

PostgresDatabase::PostgresDatabase(const std::string& url) {
    connection_ = PQconnectdb(url.c_str());
    if (PQstatus(connection_) != CONNECTION_OK) {
        // libpq's message names the server and the user, never the password.
        const std::string message = PQerrorMessage(connection_);
        PQfinish(connection_);
        throw DatabaseError("Cannot reach the database " + shownLocation(url) + ": " + message);
    }
    PQsetNoticeProcessor(connection_, ignoreNotice, nullptr);
    executeScript(SESSION_SETTINGS);
}

PostgresDatabase::~PostgresDatabase() {
    PQfinish(connection_);
}

int PostgresDatabase::execute(std::string_view sql, std::span<const Value> values) {
    const Result result = run(connection_, prepared(sql, values.size()), values);
    return std::atoi(PQcmdTuples(result.get()));
}

std::vector<Database::Row> PostgresDatabase::query(std::string_view sql,
                                                   std::span<const Value> values) {
    return rowsOf(run(connection_, prepared(sql, values.size()), values).get());
}

void PostgresDatabase::executeScript(const char* sql) {
    checked(connection_, PQexec(connection_, sql));
}

std::vector<std::vector<Database::Row>>
PostgresDatabase::queryEach(std::span<const Statement> statements) {
    // Prepared beforehand: preparing waits for its answer, which a pipeline cannot.
    std::vector<const std::string*> names;
    for (const Statement& statement : statements) {
        names.push_back(&prepared(statement.sql, statement.values.size()));
    }
    if (PQenterPipelineMode(connection_) != 1) {
        throw DatabaseError(PQerrorMessage(connection_));
    }
    bool isSent = true;
    for (std::size_t i = 0; i < statements.size() && isSent; ++i) {
        const Texts texts(statements[i].values);
        isSent = PQsendQueryPrepared(connection_, names[i]->c_str(), texts.count(),
                                     texts.pointers.data(), nullptr, nullptr, 0) == 1;
    }
    isSent = isSent && PQpipelineSync(connection_) == 1;
    // The first failure stops the rest, which the server then reports as aborted. Each statement's
    // results end in a null, and the batch in its sync.
    std::string failure = isSent ? "" : PQerrorMessage(connection_);
    std::vector<std::vector<Row>> rows(statements.size());
    bool isSynced = false;
    for (std::size_t ended = 0; isSent && ended <= statements.size();) {
        const Result result(PQgetResult(connection_), PQclear);
        if (!result) {
            ++ended;
            continue;
        }
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_PIPELINE_SYNC) {
            isSynced = true;
            break;
        }
        if (status == PGRES_FATAL_ERROR && failure.empty()) {
            failure = PQresultErrorMessage(result.get());
        }
        if (status == PGRES_TUPLES_OK && ended < statements.size()) {
            rows[ended] = rowsOf(result.get());
        }
    }
    isLost_ = !isSynced || PQexitPipelineMode(connection_) != 1;
    if (isLost_ && failure.empty()) {
        failure = PQerrorMessage(connection_);
    }
    if (!failure.empty()) {
        throw DatabaseError(failure);
    }
    return rows;
}

bool PostgresDatabase::isUsable() const {
    return !isLost_ && PQstatus(connection_) == CONNECTION_OK;
}

const std::string& PostgresDatabase::prepared(std::string_view sql, std::size_t valueCount) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        return found->second;
    }
    const std::string name = "s" + std::to_string(statements_.size());
    checked(connection_, PQprepare(connection_, name.c_str(), numbered(sql).c_str(),
                                   static_cast<int>(valueCount), nullptr));
    return statements_.emplace(sql, name).first->second;
}

} // namespace server
