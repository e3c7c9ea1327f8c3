#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace server {

/// SQLite's log of a database file, open beside SQLite's own connections: made durable apart from
/// the writing, so that the next transaction is written while the disk takes the last, and made
/// longer ahead of the writer. It is SQLite's for as long as the writer is open, under this name.
class SqliteLog {
public:
    /// Opens the log of the database file at `location`; it is closed if it cannot be.
    explicit SqliteLog(std::string location);
    ~SqliteLog();
    SqliteLog(const SqliteLog&) = delete;
    SqliteLog& operator=(const SqliteLog&) = delete;

    bool isOpen() const { return file_ >= 0; }
    /// Makes the log longer once the writer has written past the part made ahead of it: blank,
    /// past everything that SQLite wrote, so that the commits after it write into blocks that the
    /// file has, and their syncs need not write its size and new blocks each time. SQLite reads a
    /// log only as far as its frames hold together, and a blank one does not. Only in the
    /// writer's turn.
    void grow();
    /// Waits until everything written to the log before the call is on the disk; false, with
    /// `errno` set, if it is not. From any thread.
    bool sync();

private:
    const std::string location_;
    int file_ = -1;
    /// How long the file was made, in the writer's turn. It stays that long once the log starts
    /// over from its beginning, for as long as the writer has it open.
    std::int64_t room_ = 0;
    /// Whether a sync has made the log's header durable: a header lost with a blank rest behind it
    /// would read as damage of the file, so the log grows ahead only after that.
    std::atomic<bool> hasDurableHeader_ = false;
};

} // namespace server
