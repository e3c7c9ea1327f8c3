#pragma once

#include "server/storage/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// What `SqliteDatabase::recover` did to a file before it was opened.
struct RecoveredFile {
    enum class Outcome {
        /// The file was whole, or there was none and no copy either.
        Intact,
        /// The copy took the place of a file that was damaged or missing.
        BackToCopy,
        /// The file was damaged and there was no whole copy: it starts empty.
        StartedAnew,
    };

    Outcome outcome = Outcome::Intact;
    /// Where the damaged file now lies, if there was one.
    std::string setAside;
    /// How long before the recovery the copy that took its place was made, in milliseconds.
    std::int64_t copyAgeMs = 0;
    /// Whether there was no file, or an empty one: a first start, unless a player was held before.
    bool wasMissing = false;
};

/// A connection to an SQLite file, in write-ahead mode so that readers never wait for the writer.
class SqliteDatabase final : public Database {
public:
    /// Where `keepCopy` keeps the copy of the file.
    static std::string copyPath(const std::string& path) { return path + ".copy"; }
    /// Makes the file fit to open: a damaged one is set aside, and the copy that `keepCopy` made
    /// takes its place, as it also does for a missing or empty file.
    static RecoveredFile recover(const std::string& path);
    /// Writes a consistent copy of the whole file beside it, replacing the previous one at once.
    static void keepCopy(const std::string& path);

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
