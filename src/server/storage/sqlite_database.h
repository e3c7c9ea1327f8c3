#pragma once

#include "server/storage/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// A connection to an SQLite file, in write-ahead mode so that readers never wait for the writer.
class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;

    Kind kind() const override { return Kind::Sqlite; }
    int execute(std::string_view sql, std::span<const Value> values) override;
    std::vector<Row> query(std::string_view sql, std::span<const Value> values) override;
    void executeScript(const char* sql) override;

private:
    /// The statement, prepared once, with the values bound.
    sqlite3_stmt* bound(std::string_view sql, std::span<const Value> values);
    void check(int status) const;

    sqlite3* connection_ = nullptr;
    PreparedStatements<sqlite3_stmt*> statements_;
};

} // namespace server
