/*
 * Checks that WriteAheadLog::damage tells a sound SQLite log from one whose writes SQLite would
 * drop without an error. The fixture copies a database with its log and index while they are in
 * use, and the tests then flip, cut or remove parts of the copy. rowsFound asks SQLite itself, and
 * 12 rows mean that nothing was lost. It has to come after the damage check, since closing its
 * connection can empty and delete the log.
 */
#include "platform/base/files.h"
#include "platform/base/write_ahead_log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// A log is one header followed by frames, each with 24 bytes of its own header and one page. A
// frame thus takes 4120 bytes, and frame 2 starts at 32 + 2 * 4120 = 8272.
constexpr size_t HEADER_BYTES = 32;
constexpr size_t PAGE_BYTES = 4096;
constexpr size_t FRAME_BYTES = 24 + PAGE_BYTES;

/// A database whose files are copied while it is open, as an unclean exit leaves them: the log
/// holds several committed writes that are not in the database yet.
class WriteAheadLogTest : public testing::Test {
protected:
    WriteAheadLogTest() {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char folder[] = "/tmp/wal-test-XXXXXX";
        root_ = mkdtemp(folder);
        sqlite3* connection = nullptr;
        sqlite3_open((root_ + "/live.sqlite").c_str(), &connection);
        // The page size has to be set before the log mode, which fixes it. Without automatic
        // checkpoints the writes stay in the log.
        execute(connection, "PRAGMA page_size = 4096; PRAGMA journal_mode = WAL; "
                            "PRAGMA wal_autocheckpoint = 0; CREATE TABLE rows (value BLOB)");
        for (int write = 0; write < 4; ++write) {
            // Three rows of 3000 bytes do not share 4096-byte pages, so a write adds several
            // frames. Four writes make the 12 rows expected below.
            execute(connection, "INSERT INTO rows SELECT randomblob(3000) FROM "
                                "(SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3)");
        }
        // The copy must be made before the connection closes, because closing would move the log
        // into the database.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            fs::copy_file(root_ + "/live.sqlite" + suffix, path() + suffix);
        }
        sqlite3_close(connection);
    }
    ~WriteAheadLogTest() override { fs::remove_all(root_); }

    static void execute(sqlite3* connection, const char* sql) {
        ASSERT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    std::string path() const { return root_ + "/killed.sqlite"; }
    std::string log() const { return *Files::read(path() + "-wal"); }
    // The division ignores an incomplete frame at the end.
    size_t frames() const { return (log().size() - HEADER_BYTES) / FRAME_BYTES; }
    void setLog(const std::string& bytes) const {
        ASSERT_TRUE(Files::write(path() + "-wal", bytes));
    }
    void flip(size_t at) const {
        std::string bytes = log();
        // XOR with a value other than zero is certain to change the byte.
        bytes[at] = char(bytes[at] ^ 0x5a);
        setLog(bytes);
    }
    size_t frameAt(size_t number) const { return HEADER_BYTES + number * FRAME_BYTES; }

    /// The rows that SQLite itself finds.
    int rowsFound() const {
        sqlite3* connection = nullptr;
        sqlite3_open(path().c_str(), &connection);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(connection, "SELECT COUNT(*) FROM rows", -1, &count, nullptr);
        // A query that fails gives -1, which differs from an empty table.
        const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(connection);
        return rows;
    }

private:
    std::string root_;
};

TEST_F(WriteAheadLogTest, ALogLeftByAnUncleanExitIsSound) {
    // The cases below damage frames 2 and 3 and cut at half, so the log needs enough frames for
    // these to lie inside it.
    ASSERT_GT(frames(), 8U);
    EXPECT_EQ(WriteAheadLog::damage(path()), std::nullopt);
    EXPECT_EQ(rowsFound(), 12);
}

TEST_F(WriteAheadLogTest, ACleanlyClosedDatabaseHasNoLogToMiss) {
    // SQLite can rebuild the index from the log, so the rows are still found without it.
    fs::remove(path() + "-shm");
    EXPECT_EQ(rowsFound(), 12);
    // Closing the last connection moves the log into the database and deletes it. The "missing"
    // case below differs: there the log is gone but its index is still present.
    EXPECT_FALSE(fs::exists(path() + "-wal"));
    EXPECT_EQ(WriteAheadLog::damage(path()), std::nullopt);
}

TEST_F(WriteAheadLogTest, AWriteThatAnExitLeftUnfinishedIsNoDamage) {
    // The frame of a write that was never committed, whose page was not written yet.
    std::string bytes = log();
    std::string unfinished = bytes.substr(frameAt(frames() - 1), FRAME_BYTES);
    // Bytes 4 to 7 of a frame hold the database size after a commit; zero marks a frame that
    // commits nothing.
    std::fill_n(unfinished.begin() + 4, 4, '\0');
    std::fill(unfinished.begin() + 24, unfinished.end(), '\0');
    setLog(bytes + unfinished);
    EXPECT_EQ(WriteAheadLog::damage(path()), std::nullopt);
    EXPECT_EQ(rowsFound(), 12);
}

TEST_F(WriteAheadLogTest, DamageThatSQLiteWouldPassOverSilentlyIsFound) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        // Hides the index during the check, so that the damage must be found from the log alone.
        bool withoutIndex = false;
    };
    // In a frame, + 24 skips its header to reach the page, while + 9 lands in the salt at bytes 8
    // to 15. Byte 17 of the file lies in the log header's own salt.
    const Case cases[] = {
        {"a middle frame flipped", [&] { flip(frameAt(2) + 24 + 100); }},
        {"a middle frame flipped, without its index", [&] { flip(frameAt(2) + 24 + 100); }, true},
        {"a frame's salt flipped", [&] { flip(frameAt(3) + 9); }, true},
        {"the last frame flipped", [&] { flip(frameAt(frames() - 1) + 24 + 7); }},
        {"cut between frames", [&] { setLog(log().substr(0, frameAt(frames() / 2))); }},
        {"cut within a frame", [&] { setLog(log().substr(0, frameAt(frames() / 2) + 999)); }},
        {"cut within its header", [&] { setLog(log().substr(0, 20)); }},
        {"the header flipped", [&] { flip(17); }, true},
        {"zeroed", [&] { setLog(std::string(log().size(), '\0')); }},
        {"missing", [&] { fs::remove(path() + "-wal"); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Kept in memory because a case may remove the file altogether.
        const std::string sound = log();
        each.damage();
        if (each.withoutIndex) {
            fs::rename(path() + "-shm", path() + "-shm.kept");
        }
        EXPECT_NE(WriteAheadLog::damage(path()), std::nullopt);
        if (each.withoutIndex) {
            fs::rename(path() + "-shm.kept", path() + "-shm");
        }
        setLog(sound);
        // Proves that the files are whole again; otherwise the next case could pass because of the
        // damage left by this one.
        ASSERT_EQ(WriteAheadLog::damage(path()), std::nullopt);
    }
}

TEST_F(WriteAheadLogTest, SQLiteItselfLosesTheWritesOfADamagedLogWithoutAWord) {
    flip(frameAt(2) + 24 + 100);
    // Frame checksums build on one another, so SQLite stops at the flipped frame and ignores the
    // good ones after it.
    EXPECT_LT(rowsFound(), 12);
}

} // namespace
