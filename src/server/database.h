#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One SQLite file. Statements are literals and every value is bound, so no input can change what
/// one does. Failures throw `DatabaseError`. One thread at a time.
class Database {
public:
    using Value = std::variant<std::int64_t, std::string_view>;
    using Values = std::initializer_list<Value>;
    using Row = std::vector<std::string>;

    explicit Database(const std::string& path);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    /// Gives the number of rows changed.
    int execute(const char* sql, Values values = {});
    std::vector<Row> query(const char* sql, Values values = {});
    /// The first column of the first row.
    std::optional<std::string> queryOne(const char* sql, Values values = {});

private:
    void check(int status) const;

    sqlite3* connection_ = nullptr;
};

/// Undoes everything done during its life, unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& database_;
    bool isCommitted_ = false;
};

} // namespace server
