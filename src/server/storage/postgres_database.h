#pragma once

#include "server/storage/database.h"

struct pg_conn;

namespace server {

/// A connection to a PostgreSQL server, given as a URL in libpq's form.
class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(const std::string& url);
    ~PostgresDatabase() override;

    Kind kind() const override { return Kind::Postgres; }
    int execute(std::string_view sql, std::span<const Value> values) override;
    std::vector<Row> query(std::string_view sql, std::span<const Value> values) override;
    void executeScript(const char* sql) override;
    std::vector<std::vector<Row>> queryEach(std::span<const Statement> statements) override;
    bool isUsable() const override;

private:
    /// The name of the statement, prepared once on this connection.
    const std::string& prepared(std::string_view sql, std::size_t valueCount);

    pg_conn* connection_ = nullptr;
    /// Set when a batch could not be seen through, which leaves the connection in no known state.
    bool isLost_ = false;
    PreparedStatements<std::string> statements_;
};

} // namespace server
