#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One connection to the server's database, SQLite or PostgreSQL. Statements are literals with `?`
/// for each value, and every value is bound, so no input can change what one does. A statement is
/// prepared the first time that the connection runs it and kept. Failures throw `DatabaseError`.
/// One thread at a time.
class Database {
public:
    enum class Kind { Sqlite, Postgres };
    using Value = std::variant<std::int64_t, std::string_view>;
    using Values = std::initializer_list<Value>;
    using Row = std::vector<std::string>;

    /// "postgresql://..." (or "postgres://...") reaches a PostgreSQL server; anything else is the
    /// path of an SQLite file.
    static std::unique_ptr<Database> open(const std::string& location);
    static bool isPostgresUrl(std::string_view location);
    /// The location as it may be shown: without the password of a URL.
    static std::string shownLocation(std::string_view location);

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    virtual ~Database() = default;

    /// A statement with its values, for `executeAll`.
    struct Statement {
        std::string_view sql;
        std::span<const Value> values;
    };

    virtual Kind kind() const = 0;
    /// Gives the number of rows changed.
    virtual int execute(std::string_view sql, std::span<const Value> values) = 0;
    virtual std::vector<Row> query(std::string_view sql, std::span<const Value> values) = 0;
    /// Statements without values, run as they stand: the schema's.
    virtual void executeScript(const char* sql) = 0;
    /// Runs the statements in their order, and none after one that fails, and gives the rows of
    /// each. Only in a transaction, or to begin one: PostgreSQL is sent them all before it
    /// answers any, so that they cost one trip there and back.
    virtual std::vector<std::vector<Row>> queryEach(std::span<const Statement> statements);
    /// The same, giving the rows of the last.
    std::vector<Row> queryAll(std::span<const Statement> statements);
    void executeAll(std::span<const Statement> statements) { queryEach(statements); }
    /// Whether the connection can still be used after a failure.
    virtual bool isUsable() const { return true; }

    int execute(std::string_view sql, Values values = {}) { return execute(sql, span(values)); }
    std::vector<Row> query(std::string_view sql, Values values = {}) {
        return query(sql, span(values));
    }
    /// The first column of the first row.
    std::optional<std::string> queryOne(std::string_view sql, Values values = {});

private:
    static std::span<const Value> span(Values values) { return {values.begin(), values.size()}; }
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

/// What a connection keeps for each statement that it has prepared, found by the statement's text.
template <class Prepared>
using PreparedStatements = std::unordered_map<std::string, Prepared, TextHash, std::equal_to<>>;

/// Undoes everything done during its life, unless committed. In SQLite it takes the file's one
/// writer at once, so that no other connection can slip in between a read and a write.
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
