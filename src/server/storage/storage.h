#pragma once

#include "core/json/json.h"
#include "server/storage/database.h"

#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <thread>

namespace server {

struct HeldRecord;
class PlayerHold;
class PlayerLocks;
class RecordCache;
class RememberedReads;
class SeenParcels;
class SqliteLog;

/// A statement that changes the database, with its values, kept until it is written.
struct Change {
    std::string_view sql;
    std::vector<std::variant<std::int64_t, std::string>> values;
};

/// The server's database: a pool of connections to it, and the locks that let one player's requests
/// run one at a time while those of different players run side by side. Safe from any thread.
class Storage {
public:
    static constexpr int DEFAULT_CONNECTIONS = 32;

    /// Opens the database at `location` (see `Database::open`) and brings its schema up to date.
    explicit Storage(std::string location, int mostConnections = DEFAULT_CONNECTIONS);
    ~Storage();

    Database::Kind kind() const { return kind_; }

private:
    friend class Session;

    struct Commit;
    struct HeldWriter;

    /// Waits while all the connections are in use.
    std::unique_ptr<Database> takeConnection();
    void giveBack(std::unique_ptr<Database> connection);
    /// Writes the changes in one SQLite transaction with those of every session that commits
    /// meanwhile, so that one wait for the disk serves them all. Throws when these could not be
    /// written; the others' are not undone by that.
    void commitTogether(const std::vector<Change>& changes);
    /// Writes every commit that waits, as one transaction.
    void writeWaiting(std::unique_lock<std::mutex>& lock);
    /// Makes every commit that has been written durable.
    void syncWritten(std::unique_lock<std::mutex>& lock);
    /// Wakes a session whose commit waits for the disk and that is free to make it durable.
    void passSyncTurn();
    void writeGroup(const std::vector<Commit*>& group);
    /// Waits until the log that `writeGroup` wrote is on the disk; gives the failure if it is not.
    std::exception_ptr syncLog();
    /// Copies the log back into the file as the writer goes on, and whole, with the writer held
    /// still for the last pages, once the log has grown long, so that the next commit writes it
    /// from its start again.
    void checkpoint(std::stop_token stop);
    /// Copies the log back as far as no reader still needs it; gives the pages in the log.
    static std::int64_t copyBack(Database& connection);

    const std::string location_;
    /// An SQLite file is this process's alone, as its players' locks are.
    int sqliteOwnership_ = -1;
    Database::Kind kind_;
    /// How many more connections may be taken. Not a condition variable: on a busy machine, each
    /// session that gave a connection back queued behind a signal that waited for the waiters.
    std::counting_semaphore<> freeConnections_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<Database>> idle_;
    /// In SQLite the rows themselves cannot be locked: the server holds a player for itself.
    std::unique_ptr<PlayerLocks> playerLocks_;
    /// As no other process writes an SQLite file, the records of the latest players can stay read.
    /// In PostgreSQL they are kept with the version of their row, and used while it stands.
    std::unique_ptr<RecordCache> records_;
    /// For the same reason, the reads that sessions ask to remember.
    std::unique_ptr<RememberedReads> rememberedReads_;
    /// SQLite has one writer at a time: whoever finds none writes for all who wait, on a
    /// connection kept for that, so that the sessions that wait hold none of the pool's.
    std::unique_ptr<Database> writer_;
    /// SQLite's log, which one waiting session makes durable for all whose commits it holds, while
    /// another writes the next ones. Without it, each commit waits for the disk itself.
    std::unique_ptr<SqliteLog> log_;
    std::mutex commitMutex_;
    std::vector<Commit*> waitingCommits_;
    std::vector<Commit*> writtenCommits_;
    bool isWriting_ = false;
    bool isSyncing_ = false;
    /// The checkpointer waits for the writer, or holds it, to copy the log back whole
    /// (`HeldWriter`).
    bool isCopyingBack_ = false;
    std::condition_variable writerIsFree_;
    /// Copies SQLite's log back into its file, beside the writer rather than in its way.
    std::jthread checkpointer_;
};

/// One request's work on the database, all or nothing. Reads go to the database at once; changes
/// are kept and written when it commits, so that SQLite's one writer is held no longer than the
/// writing takes. From `lockPlayer` to its end no other session, in this process or another, can
/// work on that player.
class Session {
public:
    explicit Session(Storage& storage);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    /// Drops whatever was not committed.
    ~Session();

    Database::Kind kind() const { return storage_.kind(); }

    /// A read that the request will make once it holds the player, asked for before
    /// `lockPlayer`: PostgreSQL is sent it with the hold and the record's read, in one trip, and
    /// `query` then answers it from there, once. SQLite reads it when it is asked. The statement's
    /// text lives as long as the program. It may write too, in the session's transaction, as an
    /// insertion that gives what it added: its rows are then taken with `takeReadAhead`.
    void readAhead(std::string_view sql, std::span<const Database::Value> values);
    /// The rows of a statement made ahead with the same values, once; none otherwise, as in
    /// SQLite.
    std::optional<std::vector<Database::Row>>
    takeReadAhead(std::string_view sql, std::span<const Database::Value> values);
    /// In PostgreSQL, makes the session's request on the guess that the player's row is still as
    /// this process last left it, so that the whole request reaches the database once, at
    /// `commit`: the hold, a check of each guess, and the changes, in one transaction that a wrong
    /// guess undoes whole. Then `lockPlayer` gives the record kept in memory, and a read that was
    /// not guessed with `assume` throws. False, and nothing changed, where there is no such record
    /// or the row was found otherwise the last time. A failed speculative session leaves nothing
    /// behind, and the request is made again by a fresh one.
    bool speculate(std::string_view playerId);
    /// In a speculative session, the rows that a read will give, guessed, and the condition, an
    /// SQL expression whose text lives as long as the program, that holds once the player is held
    /// only if they are what the read would give; none where a change checks the guess itself.
    void assume(std::string_view sql, std::span<const Database::Value> values,
                std::vector<Database::Row> rows, std::string_view condition,
                std::span<const Database::Value> conditionValues);
    bool isSpeculative() const { return isSpeculative_; }
    /// Waits until no other session holds the player, and holds it. Gives the stored record, if
    /// the player has one yet, which this session may then change in place. A session holds one
    /// player at most. A damaged record gives the revision before it; throws if that is damaged
    /// too.
    std::optional<JSONObject> lockPlayer(std::string_view playerId);
    /// In SQLite, the parcel ids of the player that the session holds, read once and then kept with
    /// the record: the session changes them as it changes their rows, and they stay only if it
    /// commits. None in PostgreSQL, whose other processes note parcels too, or for another player.
    SeenParcels* seenParcels(std::string_view playerId);
    /// The player's record as it stands, without holding the player; none if it is lost.
    std::optional<JSONObject> peekPlayer(std::string_view playerId);
    /// Writes the record, which `text` has written out, when the session commits. The revision it
    /// replaces is kept, and takes its place if it is ever found damaged. In PostgreSQL the text
    /// and its outline, if noted, are kept with the record in memory, so that a row that another
    /// process wrote since is read against them.
    void savePlayer(const std::string& playerId, const JSONObject& record, std::string_view text,
                    JsonOutline outline = {});

    std::vector<Database::Row> query(std::string_view sql, Database::Values values = {});
    std::vector<Database::Row> query(std::string_view sql, std::span<const Database::Value> values);
    std::optional<std::string> queryOne(std::string_view sql, Database::Values values = {});
    /// The same as `query`, but in SQLite it is read once, and then remembered under `key` until
    /// a session that `forgetsRememberedReads` commits.
    std::vector<Database::Row> queryRemembered(const std::string& key, std::string_view sql,
                                               Database::Values values);
    /// The session changes what the remembered reads read: on its commit they are read again.
    void forgetsRememberedReads() { forgetsRememberedReads_ = true; }
    /// Kept until `commit`. A statement that turns out to fail then undoes them all.
    void change(std::string_view sql, Database::Values values = {});
    /// The same, for a statement whose text lives as long as the program.
    void change(std::string_view sql, std::span<const Database::Value> values);
    void commit();

private:
    /// `lockPlayer` in a speculative session.
    JSONObject lockSpeculated(std::string_view playerId);
    /// The pool's connection, taken for the first read and given back before an SQLite commit.
    Database& connection();
    struct ReadAhead {
        Change read;
        std::optional<std::vector<Database::Row>> rows;
    };

    Storage& storage_;
    std::unique_ptr<Database> connection_;
    std::vector<Change> changes_;
    std::vector<ReadAhead> readsAhead_;
    std::optional<std::pair<std::string, JSONObject>> savedRecord_;
    JsonOutline savedOutline_;
    /// The revision that the saved record is written as; none if the database numbers it.
    std::int64_t savedRevision_ = 0;
    /// Which of the changes writes it.
    std::size_t savedChange_ = 0;
    bool isInTransaction_ = false;
    bool forgetsRememberedReads_ = false;
    bool isSpeculative_ = false;
    /// The record that a speculative session guesses is current, until `lockPlayer` takes it.
    std::unique_ptr<HeldRecord> speculated_;
    /// The conditions of a speculative session's guesses, checked once the player is held.
    std::vector<Change> checks_;
    /// Whether the record that the session holds was found as this process had left it.
    bool isHeldCurrent_ = false;
    /// The player that `lockPlayer` read, the number of the latest revision that it found (none
    /// for a new player), and the number that a save writes: the next one, or the latest's again
    /// if that is damaged, so that the good revision before it stays.
    std::string heldPlayer_;
    std::int64_t heldRevision_ = 0;
    std::int64_t nextRevision_ = 0;
    std::unique_ptr<PlayerHold> playerHold_;
    std::unique_ptr<SeenParcels> heldParcels_;
};

} // namespace server
