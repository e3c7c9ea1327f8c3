#include "server/storage/storage.h"

#include "platform/base/log.h"
#include "platform/base/strings.h"
#include "server/storage/one_statement.h"
#include "server/storage/player_memory.h"
#include "server/storage/record_packing.h"
#include "server/storage/schema.h"
#include "server/storage/sqlite_log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>

namespace server {
namespace {

/// Adds the statement's values, as the database takes them.
void addValuesOf(const Change& change, std::vector<Database::Value>& values) {
    for (const auto& value : change.values) {
        values.push_back(std::visit([](const auto& each) { return Database::Value(each); }, value));
    }
}

/// The statement's values, as the database takes them.
std::vector<Database::Value> valuesOf(const Change& change) {
    std::vector<Database::Value> values;
    addValuesOf(change, values);
    return values;
}

/// The statement with its values, kept until it is run.
Change kept(std::string_view sql, std::span<const Database::Value> values) {
    Change change{sql, {}};
    for (const Database::Value& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            change.values.emplace_back(*number);
        } else {
            change.values.emplace_back(std::string(std::get<std::string_view>(value)));
        }
    }
    return change;
}

bool isSameRead(const Change& read, std::string_view sql, std::span<const Database::Value> values) {
    return read.sql == sql && std::ranges::equal(valuesOf(read), values);
}

/// Runs the `first` statements and the changes in their order, and then `last` if there is one;
/// gives the rows of each. `isJoined`: the changes go as one statement (see `oneStatementText`),
/// which gives the rows of the last.
std::vector<std::vector<Database::Row>>
writeChanges(Database& connection, const std::vector<Change>& changes, std::string_view last = {},
             std::span<const Change> first = {}, bool isJoined = false) {
    std::vector<std::vector<Database::Value>> values;
    std::vector<Database::Statement> statements;
    values.reserve(first.size() + changes.size());
    for (const Change& change : first) {
        statements.push_back({change.sql, values.emplace_back(valuesOf(change))});
    }
    if (isJoined) {
        std::vector<Database::Value>& all = values.emplace_back();
        for (const Change& change : changes) {
            addValuesOf(change, all);
        }
        statements.push_back({oneStatementText(changes), all});
    } else {
        for (const Change& change : changes) {
            statements.push_back({change.sql, values.emplace_back(valuesOf(change))});
        }
    }
    if (!last.empty()) {
        statements.push_back({last, {}});
    }
    return connection.queryEach(statements);
}

/// How long SQLite's log may grow, in pages, before it is copied back whole and starts over: a file
/// of 128 MB, several seconds of the busiest load, as each time holds the writer for two waits for
/// the disk.
constexpr std::int64_t LOG_PAGES_BOUND = 32768;
constexpr std::string_view LATEST_SQL = "SELECT revision, record FROM player_revisions WHERE "
                                        "player = ? ORDER BY revision DESC LIMIT 1";
constexpr std::string_view BEFORE_SQL = "SELECT record FROM player_revisions WHERE player = ? AND "
                                        "revision < ? ORDER BY revision DESC LIMIT 1";
/// The same in PostgreSQL, with the version of the row, which changes whenever any process writes
/// it: the record itself comes only if the row is not the one whose revision and version are
/// given, those of the record that this process wrote or read last.
constexpr std::string_view LATEST_UNLESS_KNOWN_SQL =
    "SELECT revision, CASE WHEN revision = ? AND xmin::text = ? THEN NULL ELSE record END, "
    "xmin::text FROM player_revisions WHERE player = ? ORDER BY revision DESC LIMIT 1";
/// Only the player's row is held: the revisions are read after the hold is had, by a statement of
/// their own, so that they are read as the session that held the player last left them.
constexpr std::string_view HOLD_SQL = "SELECT 1 FROM players WHERE id = ? FOR UPDATE";
/// Whether the player's latest revision is the one given, in the version of its row given: its row
/// is that version, and the other row holds none after it. Each row is found by the whole key.
constexpr std::string_view LATEST_IS_SQL =
    "EXISTS (SELECT FROM player_revisions WHERE player = ? AND slot = ? AND revision = ? AND "
    "xmin::text = ?) AND NOT EXISTS (SELECT FROM player_revisions WHERE player = ? AND slot = ? "
    "AND revision > ?)";

/// Writes a revision over the one two before it. SQLite keeps the packed record as the bytes that
/// they are.
constexpr std::string_view SAVE_SQL[] = {
    "INSERT INTO player_revisions (player, slot, revision, record) VALUES (?, ?, ?, CAST(? AS "
    "BLOB)) ON CONFLICT (player, slot) DO UPDATE SET revision = excluded.revision, record = "
    "excluded.record",
    "INSERT INTO player_revisions (player, slot, revision, record) VALUES (?, ?, ?, ?) ON "
    "CONFLICT (player, slot) DO UPDATE SET revision = excluded.revision, record = "
    "excluded.record RETURNING xmin::text"};
/// The same in PostgreSQL where the row that it goes into is known to be there: an update finds it
/// once, where an insertion that meets the row looks it up, locks it and then updates it, building
/// the record's row twice. Numbered, so that the record stays the last value, as the commit
/// takes it from there.
constexpr std::string_view SAVE_OVER_SQL = "UPDATE player_revisions SET revision = $3, record = $4 "
                                           "WHERE player = $1 AND slot = $2 RETURNING xmin::text";
/// The same, after whatever revision is the latest, for a record that the session did not read.
constexpr std::string_view SAVE_AFTER_LATEST_SQL[] = {
    "INSERT INTO player_revisions (player, slot, revision, record) SELECT ?, (latest + 1) % 2, "
    "latest + 1, CAST(? AS BLOB) FROM (SELECT COALESCE(MAX(revision), 0) AS latest FROM "
    "player_revisions WHERE player = ?) AS found WHERE true ON CONFLICT (player, slot) DO UPDATE "
    "SET revision = excluded.revision, record = excluded.record",
    "INSERT INTO player_revisions (player, slot, revision, record) SELECT ?, (latest + 1) % 2, "
    "latest + 1, ? FROM (SELECT COALESCE(MAX(revision), 0) AS latest FROM player_revisions WHERE "
    "player = ?) AS found WHERE true ON CONFLICT (player, slot) DO UPDATE SET revision = "
    "excluded.revision, record = excluded.record"};
/// All of a player's parcel ids, which its record's place in memory keeps from then on.
constexpr std::string_view HELD_PARCELS_SQL =
    "SELECT id, sent, device FROM seen_parcels WHERE player = ?";
constexpr std::string_view ADD_PLAYER_SQL =
    "INSERT INTO players (id) VALUES (?) ON CONFLICT (id) DO NOTHING";

/// The stored record, read against what this process held of it before, if anything.
std::optional<JSONObject> parseStored(std::string_view stored, const HeldRecord* held = nullptr) {
    const std::optional<std::string> text = unpackRecord(stored);
    if (!text) {
        return std::nullopt;
    }
    if (held && !held->text.empty()) {
        return JSONType::parse(*text, JSONType(held->record), held->text, &held->outline)
            .toObject();
    }
    return JSONType::parse(*text).toObject();
}

/// A record that was read, from the latest revision, or from the one before it if the latest is
/// damaged. `revision` is the latest's number all the same: what is saved next takes its place
/// then, so that the good one stays.
struct ReadRecord {
    HeldRecord held;
    bool isLatestDamaged = false;
};

/// The latest revision of a record, as its row was read, or the one before it if the latest is
/// damaged. The one before is read only then: it is as large, and PostgreSQL unpacks each. The
/// latest is read against what this process held of the record, if anything.
std::optional<ReadRecord> readRecord(Database& connection, const std::vector<Database::Row>& latest,
                                     std::string_view playerId, const HeldRecord* held = nullptr) {
    if (latest.empty()) {
        return std::nullopt;
    }
    const std::int64_t revision = Strings::parseLong(latest[0].at(0)).value_or(0);
    if (std::optional<JSONObject> record = parseStored(latest[0].at(1), held)) {
        return ReadRecord{{std::move(*record), revision}};
    }
    const std::optional<std::string> before = connection.queryOne(BEFORE_SQL, {playerId, revision});
    std::optional<JSONObject> previous = parseStored(before.value_or(""));
    if (!previous) {
        throw DatabaseError("A stored player record is damaged, and so is the revision before it");
    }
    Log::warning("[Server] A stored player record is damaged: the revision before it takes its "
                 "place");
    return ReadRecord{{std::move(*previous), revision}, true};
}

} // namespace

/// One session's changes on their way to the disk: written into the log, then made durable.
struct Storage::Commit {
    const std::vector<Change>& changes;
    bool isWritten = false;
    bool isDone = false;
    /// Whether its session is writing others' commits, and so cannot sync its own just now.
    bool isWriting = false;
    std::exception_ptr failure = nullptr;
    /// Its session waits on it alone: waking every session at each step would keep the one whose
    /// turn it is waiting behind the rest.
    std::condition_variable changed;
};

/// Keeps the writer from writing another group for as long as it lives, from when it has written
/// the one that it may be writing.
struct Storage::HeldWriter {
    explicit HeldWriter(Storage& storage) : storage(storage) {
        std::unique_lock lock(storage.commitMutex_);
        storage.isCopyingBack_ = true;
        storage.writerIsFree_.wait(lock, [&] { return !storage.isWriting_; });
    }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;
    ~HeldWriter() {
        const std::lock_guard lock(storage.commitMutex_);
        storage.isCopyingBack_ = false;
        if (!storage.waitingCommits_.empty()) {
            storage.waitingCommits_.front()->changed.notify_one();
        }
    }

    Storage& storage;
};

Storage::Storage(std::string location, int mostConnections)
    : location_(std::move(location)), freeConnections_(std::max(mostConnections, 1)),
      playerLocks_(std::make_unique<PlayerLocks>()), records_(std::make_unique<RecordCache>()),
      rememberedReads_(std::make_unique<RememberedReads>()) {
    std::unique_ptr<Database> first = Database::open(location_);
    kind_ = first->kind();
    if (kind_ == Database::Kind::Sqlite) {
        // SQLite's own locks are of another kind, so this one does not disturb them.
        sqliteOwnership_ = ::open(location_.c_str(), O_RDONLY | O_CLOEXEC);
        if (sqliteOwnership_ < 0 || flock(sqliteOwnership_, LOCK_EX | LOCK_NB) != 0) {
            ::close(sqliteOwnership_);
            throw DatabaseError("Another server is using " + location_);
        }
    }
    if (kind_ == Database::Kind::Sqlite) {
        // A file that cannot be written would turn every request away, as if the server were gone.
        try {
            first->executeScript("BEGIN IMMEDIATE; CREATE TABLE write_probe (x); ROLLBACK");
        } catch (const DatabaseError& error) {
            throw DatabaseError(fmt::format("Cannot write {}: {}", location_, error.what()));
        }
    }
    migrateSchema(*first);
    idle_.push_back(std::move(first));
    if (kind_ == Database::Kind::Sqlite) {
        writer_ = Database::open(location_);
        // Nobody is answered before the log is durable.
        log_ = std::make_unique<SqliteLog>(location_);
        writer_->executeScript(log_->isOpen()
                                   ? "PRAGMA synchronous = NORMAL; PRAGMA temp_store = MEMORY"
                                   : "PRAGMA temp_store = MEMORY");
        // The checkpointer copies the log back; the writer does so itself, in a commit that every
        // request then waits for, only if the checkpointer has stopped.
        writer_->executeScript(
            fmt::format("PRAGMA wal_autocheckpoint = {}", 2 * LOG_PAGES_BOUND).c_str());
        checkpointer_ = std::jthread([this](std::stop_token stop) { checkpoint(stop); });
    }
}

Storage::~Storage() {
    checkpointer_ = {};
    idle_.clear();
    writer_.reset();
    log_.reset();
    // Only now: closing a descriptor of the file would drop the locks of SQLite's connections.
    if (sqliteOwnership_ >= 0) {
        ::close(sqliteOwnership_);
    }
}

std::unique_ptr<Database> Storage::takeConnection() {
    freeConnections_.acquire();
    {
        const std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Database> connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    try {
        return Database::open(location_);
    } catch (...) {
        freeConnections_.release();
        throw;
    }
}

void Storage::giveBack(std::unique_ptr<Database> connection) {
    if (connection && connection->isUsable()) {
        const std::lock_guard lock(poolMutex_);
        idle_.push_back(std::move(connection));
    }
    freeConnections_.release();
}

void Storage::commitTogether(const std::vector<Change>& changes) {
    Commit mine{changes};
    std::unique_lock lock(commitMutex_);
    waitingCommits_.push_back(&mine);
    // Whoever finds the stage of its own commit free does that stage for everyone in it; and one
    // whose commit waits for the disk writes the next ones meanwhile, as it is awake already.
    while (!mine.isDone) {
        if (!isWriting_ && !isCopyingBack_ && !waitingCommits_.empty() &&
            (!mine.isWritten || isSyncing_)) {
            mine.isWriting = true;
            writeWaiting(lock);
            mine.isWriting = false;
            // Its own commit, if written and not yet synced, is synced by itself next, awake as
            // it is; if that is done, another must take the turn.
            if (mine.isDone && !isSyncing_) {
                passSyncTurn();
            }
        } else if (mine.isWritten && !isSyncing_) {
            syncWritten(lock);
        } else {
            mine.changed.wait(lock);
        }
    }
    if (mine.failure) {
        std::rethrow_exception(mine.failure);
    }
}

void Storage::writeWaiting(std::unique_lock<std::mutex>& lock) {
    isWriting_ = true;
    const std::vector<Commit*> group = std::exchange(waitingCommits_, {});
    lock.unlock();
    if (log_) {
        log_->grow();
    }
    writeGroup(group);
    lock.lock();
    for (Commit* commit : group) {
        commit->isWritten = true;
        if (commit->failure || !log_ || !log_->isOpen()) {
            commit->isDone = true;
            commit->changed.notify_one();
        } else {
            writtenCommits_.push_back(commit);
        }
    }
    isWriting_ = false;
    if (isCopyingBack_) {
        writerIsFree_.notify_one();
    }
    // The turn to write passes to one session that waits for it. That to sync stays with this
    // one's session, unless its commit is done already (see `commitTogether`).
    if (!waitingCommits_.empty()) {
        waitingCommits_.front()->changed.notify_one();
    }
}

void Storage::passSyncTurn() {
    // A session that is writing would see its turn only once the writing is done.
    const auto free = std::ranges::find_if(writtenCommits_,
                                           [](const Commit* commit) { return !commit->isWriting; });
    if (free != writtenCommits_.end()) {
        (*free)->changed.notify_one();
    }
}

void Storage::syncWritten(std::unique_lock<std::mutex>& lock) {
    isSyncing_ = true;
    const std::vector<Commit*> group = std::exchange(writtenCommits_, {});
    lock.unlock();
    const std::exception_ptr failure = syncLog();
    lock.lock();
    for (Commit* commit : group) {
        commit->failure = failure;
        commit->isDone = true;
        commit->changed.notify_one();
    }
    isSyncing_ = false;
    passSyncTurn();
}

void Storage::writeGroup(const std::vector<Commit*>& group) {
    Database& connection = *writer_;
    try {
        Transaction transaction(connection);
        for (Commit* commit : group) {
            // A session whose changes fail leaves the others' in place.
            connection.execute("SAVEPOINT session");
            try {
                writeChanges(connection, commit->changes);
            } catch (const DatabaseError&) {
                commit->failure = std::current_exception();
                connection.execute("ROLLBACK TO session");
            }
            connection.execute("RELEASE session");
        }
        transaction.commit();
    } catch (...) {
        for (Commit* commit : group) {
            commit->failure = commit->failure ? commit->failure : std::current_exception();
        }
    }
}

std::exception_ptr Storage::syncLog() {
    if (log_->sync()) {
        return nullptr;
    }
    const int error = errno;
    Log::error("[Server] Cannot make the log of {} durable: {}", location_, std::strerror(error));
    return std::make_exception_ptr(
        DatabaseError(fmt::format("The log of {} is not durable", location_)));
}

void Storage::checkpoint(std::stop_token stop) {
    constexpr auto INTERVAL = std::chrono::milliseconds(200);
    std::mutex mutex;
    std::condition_variable_any stopped;
    try {
        const auto connection = Database::open(location_);
        std::unique_lock lock(mutex);
        for (;;) {
            stopped.wait_for(lock, stop, INTERVAL, [] { return false; });
            if (stop.stop_requested()) {
                return;
            }
            // What the writer adds meanwhile stays in the log: as long as it writes, the log is
            // never copied back whole, and it only grows.
            if (copyBack(*connection) < LOG_PAGES_BOUND) {
                continue;
            }
            copyBack(*connection);
            // The rest is what the writer added during the copy just made: it waits for little.
            // Its next commit starts the log anew, unless a reader still needs the old one.
            const HeldWriter held(*this);
            copyBack(*connection);
        }
    } catch (const DatabaseError& error) {
        // The writer then copies the log back itself, once it has grown long.
        Log::warning("[Server] The log of {} is not copied back ahead: {}", location_,
                     error.what());
    }
}

std::int64_t Storage::copyBack(Database& connection) {
    // Whether it was cut short, the pages in the log, and those copied back.
    const std::vector<Database::Row> done = connection.query("PRAGMA wal_checkpoint(PASSIVE)");
    return done.empty() ? 0 : Strings::parseLong(done[0].at(1)).value_or(0);
}

Session::Session(Storage& storage) : storage_(storage) {}

Session::~Session() {
    if (isInTransaction_) {
        try {
            connection_->executeScript("ROLLBACK");
        } catch (const DatabaseError& error) {
            Log::warning("[Server] Cannot roll back: {}", error.what());
        }
    }
    playerHold_.reset();
    if (connection_) {
        storage_.giveBack(std::move(connection_));
    }
}

Database& Session::connection() {
    if (!connection_) {
        connection_ = storage_.takeConnection();
    }
    return *connection_;
}

std::optional<JSONObject> Session::lockPlayer(std::string_view playerId) {
    if (isSpeculative_) {
        return lockSpeculated(playerId);
    }
    if (playerHold_ || (isInTransaction_ && storage_.kind() == Database::Kind::Postgres)) {
        throw std::logic_error("A session holds one player at most");
    }
    heldPlayer_ = playerId;
    std::optional<ReadRecord> read;
    if (storage_.kind() == Database::Kind::Sqlite) {
        // The request that holds the player may need a connection before it lets go: waiting for
        // it with one of the pool's connections in hand could leave it none.
        if (connection_ && !isInTransaction_) {
            storage_.giveBack(std::move(connection_));
        }
        playerHold_ = std::make_unique<PlayerHold>(*storage_.playerLocks_, std::string(playerId));
        if (std::optional<HeldRecord> held = storage_.records_->take(playerId)) {
            heldParcels_ = std::move(held->parcels);
            read = ReadRecord{std::move(*held)};
        } else {
            read = readRecord(connection(), query(LATEST_SQL, {playerId}), playerId);
        }
    } else {
        // The row stays locked until the transaction ends, for every process on the database; the
        // transaction begins with the hold and the read, in one trip to the database.
        // The reads asked for ahead go with them.
        isInTransaction_ = true;
        // The record that this process kept is taken out while the session holds the player, and
        // used if the row is still as this process last saw it.
        std::optional<HeldRecord> kept = storage_.records_->take(playerId);
        const std::array<Database::Value, 1> id{playerId};
        const std::string_view keptVersion = kept ? std::string_view(kept->rowVersion) : "";
        const std::array<Database::Value, 3> latest{kept ? kept->revision : 0, keptVersion,
                                                    playerId};
        std::vector<Database::Statement> heldRead = {{"BEGIN", {}}, {HOLD_SQL, id}};
        std::vector<std::vector<Database::Value>> values;
        values.reserve(readsAhead_.size());
        for (const ReadAhead& ahead : readsAhead_) {
            heldRead.push_back({ahead.read.sql, values.emplace_back(valuesOf(ahead.read))});
        }
        heldRead.push_back({LATEST_UNLESS_KNOWN_SQL, latest});
        std::vector<std::vector<Database::Row>> rows = connection().queryEach(heldRead);
        for (std::size_t i = 0; i < readsAhead_.size(); ++i) {
            readsAhead_[i].rows = std::move(rows[2 + i]);
        }
        const std::vector<Database::Row>& found = rows.back();
        if (kept && !found.empty() && found[0].at(0) == std::to_string(kept->revision) &&
            found[0].at(2) == kept->rowVersion) {
            read = ReadRecord{std::move(*kept)};
            isHeldCurrent_ = true;
        } else {
            read = readRecord(connection(), found, playerId, kept ? &*kept : nullptr);
        }
    }
    if (!read) {
        return std::nullopt;
    }
    // A damaged latest revision is written over; otherwise the one before it is.
    heldRevision_ = read->held.revision;
    nextRevision_ = read->isLatestDamaged ? read->held.revision : read->held.revision + 1;
    return std::move(read->held.record);
}

JSONObject Session::lockSpeculated(std::string_view playerId) {
    if (!speculated_ || playerId != heldPlayer_) {
        throw std::logic_error("A speculative session holds the player that it guessed, once");
    }
    // The player is held as the batch reaches the database, and this is checked first.
    const std::int64_t revision = speculated_->revision;
    const std::array<Database::Value, 7> latest{
        playerId, revision % 2,       revision, speculated_->rowVersion,
        playerId, (revision + 1) % 2, revision};
    checks_.insert(checks_.begin(), kept(LATEST_IS_SQL, latest));
    heldRevision_ = speculated_->revision;
    nextRevision_ = heldRevision_ + 1;
    isHeldCurrent_ = true;
    const std::unique_ptr<HeldRecord> held = std::move(speculated_);
    return std::move(held->record);
}

bool Session::speculate(std::string_view playerId) {
    if (storage_.kind() != Database::Kind::Postgres || isSpeculative_ || connection_ ||
        !changes_.empty() || !readsAhead_.empty()) {
        return false;
    }
    std::optional<HeldRecord> kept = storage_.records_->take(playerId);
    if (!kept) {
        return false;
    }
    if (!kept->isCurrent || kept->rowVersion.empty()) {
        storage_.records_->put(std::string(playerId), std::move(*kept));
        return false;
    }
    speculated_ = std::make_unique<HeldRecord>(std::move(*kept));
    heldPlayer_ = playerId;
    isSpeculative_ = true;
    return true;
}

void Session::assume(std::string_view sql, std::span<const Database::Value> values,
                     std::vector<Database::Row> rows, std::string_view condition,
                     std::span<const Database::Value> conditionValues) {
    readsAhead_.push_back({kept(sql, values), std::move(rows)});
    if (!condition.empty()) {
        checks_.push_back(kept(condition, conditionValues));
    }
}

SeenParcels* Session::seenParcels(std::string_view playerId) {
    if (!playerHold_ || playerId != heldPlayer_) {
        return nullptr;
    }
    if (!heldParcels_) {
        auto parcels = std::make_unique<SeenParcels>();
        for (const Database::Row& row : query(HELD_PARCELS_SQL, {playerId})) {
            parcels->note(row.at(0), Strings::parseLong(row.at(1)).value_or(0), row.at(2));
        }
        heldParcels_ = std::move(parcels);
    }
    return heldParcels_.get();
}

std::optional<JSONObject> Session::peekPlayer(std::string_view playerId) {
    try {
        std::optional<ReadRecord> read =
            readRecord(connection(), query(LATEST_SQL, {playerId}), playerId);
        return read ? std::optional(std::move(read->held.record)) : std::nullopt;
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

void Session::savePlayer(const std::string& playerId, const JSONObject& record,
                         std::string_view text, JsonOutline outline) {
    const bool isSqlite = storage_.kind() == Database::Kind::Sqlite;
    const std::string packed = isSqlite ? packRecord(text) : std::string();
    const std::string_view stored = isSqlite ? std::string_view(packed) : text;
    const std::size_t dialect = isSqlite ? 0 : 1;
    const bool isKnown = playerId == heldPlayer_ && nextRevision_ > 0;
    if (!isKnown || heldRevision_ == 0) {
        change(ADD_PLAYER_SQL, {playerId});
    }
    if (isKnown) {
        // A damaged latest revision is written over where it lies. Otherwise the revision goes into
        // the row of the one two before it, which is there from the fourth on: each revision is
        // one more than the latest, and no row is taken away, but a record moved into these rows
        // with no revision before it began at the second, alone.
        const bool isRowThere = nextRevision_ == heldRevision_ || nextRevision_ >= 4;
        change(!isSqlite && isRowThere ? SAVE_OVER_SQL : SAVE_SQL[dialect],
               {playerId, nextRevision_ % 2, nextRevision_, stored});
    } else {
        change(SAVE_AFTER_LATEST_SQL[dialect], {playerId, stored, playerId});
    }
    savedRecord_.emplace(playerId, record);
    savedOutline_ = std::move(outline);
    savedRevision_ = isKnown ? nextRevision_ : 0;
    savedChange_ = changes_.size() - 1;
}

void Session::readAhead(std::string_view sql, std::span<const Database::Value> values) {
    if (storage_.kind() == Database::Kind::Postgres) {
        readsAhead_.push_back({kept(sql, values), std::nullopt});
    }
}

std::optional<std::vector<Database::Row>>
Session::takeReadAhead(std::string_view sql, std::span<const Database::Value> values) {
    const auto found = std::ranges::find_if(readsAhead_, [&](const ReadAhead& ahead) {
        return ahead.rows && isSameRead(ahead.read, sql, values);
    });
    if (found == readsAhead_.end()) {
        return std::nullopt;
    }
    std::vector<Database::Row> rows = std::move(*found->rows);
    readsAhead_.erase(found);
    return rows;
}

std::vector<Database::Row> Session::query(std::string_view sql, Database::Values values) {
    return query(sql, std::span(values.begin(), values.size()));
}

std::vector<Database::Row> Session::query(std::string_view sql,
                                          std::span<const Database::Value> values) {
    if (std::optional<std::vector<Database::Row>> rows = takeReadAhead(sql, values)) {
        return std::move(*rows);
    }
    if (isSpeculative_) {
        throw std::logic_error("A speculative session reads only what it guessed");
    }
    return connection().query(sql, values);
}

std::vector<Database::Row> Session::queryRemembered(const std::string& key, std::string_view sql,
                                                    Database::Values values) {
    if (storage_.kind() != Database::Kind::Sqlite) {
        return query(sql, values);
    }
    RememberedReads& remembered = *storage_.rememberedReads_;
    if (auto rows = remembered.find(key)) {
        return *rows;
    }
    const std::uint64_t generation = remembered.generation();
    std::vector<Database::Row> rows = query(sql, values);
    remembered.put(key, rows, generation);
    return rows;
}

std::optional<std::string> Session::queryOne(std::string_view sql, Database::Values values) {
    std::vector<Database::Row> rows = query(sql, values);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows[0].at(0)));
}

void Session::change(std::string_view sql, Database::Values values) {
    change(sql, std::span(values.begin(), values.size()));
}

void Session::change(std::string_view sql, std::span<const Database::Value> values) {
    changes_.push_back(kept(sql, values));
}

void Session::commit() {
    if (storage_.kind() == Database::Kind::Sqlite) {
        // What the session read stays read: the pool's connection may serve another meanwhile.
        if (connection_) {
            storage_.giveBack(std::move(connection_));
        }
        storage_.commitTogether(changes_);
        if (savedRecord_ && savedRevision_ > 0) {
            storage_.records_->put(savedRecord_->first, {std::move(savedRecord_->second),
                                                         savedRevision_, std::move(heldParcels_)});
        } else if (savedRecord_) {
            // Its number was given by the database: the record is read again next time.
            storage_.records_->take(savedRecord_->first);
        }
        if (forgetsRememberedReads_) {
            storage_.rememberedReads_->forgetAll();
        }
    } else {
        std::vector<std::vector<Database::Row>> written;
        if (isSpeculative_) {
            // Without a BEGIN the batch is one transaction, from the hold to the last change,
            // which a wrong guess ends undone: the guesses are checked at once, by a statement
            // that divides by whether they all hold.
            std::string checkSql = "SELECT 1 / (";
            Change check{{}, {}};
            for (Change& each : checks_) {
                checkSql.append(&each == &checks_.front() ? "(" : " AND (").append(each.sql) += ')';
                std::ranges::move(each.values, std::back_inserter(check.values));
            }
            checkSql += ")::int";
            check.sql = checkSql;
            const Change first[] = {kept(HOLD_SQL, std::array<Database::Value, 1>{heldPlayer_}),
                                    std::move(check)};
            // Its changes are new rows and the record's: they are written by one statement,
            // which gives the save's rows, where the save is the last.
            const bool isSaveLast = savedRecord_ && savedChange_ + 1 == changes_.size();
            written = writeChanges(connection(), changes_, {}, first, isSaveLast);
            written.erase(written.begin(), written.begin() + std::ssize(first));
            if (isSaveLast) {
                written.insert(written.begin(), savedChange_, {});
            }
            isSpeculative_ = false;
            checks_.clear();
        } else {
            if (!isInTransaction_) {
                connection().executeScript("BEGIN");
                isInTransaction_ = true;
            }
            // The commit goes with the changes, so that the database is reached once for all.
            written = writeChanges(connection(), changes_, "COMMIT");
            isInTransaction_ = false;
        }
        if (savedRecord_ && savedChange_ < changes_.size() && written[savedChange_].empty() &&
            changes_[savedChange_].sql == SAVE_OVER_SQL) {
            // The row that the revision was to be written over was taken away outside the server:
            // the revision goes in by an insertion of its own, rather than being lost.
            Log::warning(
                "[Server] The row that a revision of {} was to go over is missing: it is inserted",
                savedRecord_->first);
            Change insertion = changes_[savedChange_];
            insertion.sql = SAVE_SQL[1];
            connection().executeScript("BEGIN");
            written[savedChange_] = std::move(writeChanges(connection(), {insertion}, "COMMIT")[0]);
        }
        // The record is kept with the version of the row that it was written as, so that this
        // process's next request of the player's need not read it again, unless another process
        // wrote it meanwhile. One whose revision the database numbered is read again next time.
        if (savedRecord_ && savedRevision_ > 0 && savedChange_ < written.size() &&
            !written[savedChange_].empty()) {
            // The record's text is the save's last value, as it was written.
            std::string& text = std::get<std::string>(changes_[savedChange_].values.back());
            storage_.records_->put(savedRecord_->first,
                                   {std::move(savedRecord_->second), savedRevision_, nullptr,
                                    written[savedChange_][0].at(0), std::move(text),
                                    std::move(savedOutline_), isHeldCurrent_});
        } else if (savedRecord_) {
            storage_.records_->take(savedRecord_->first);
        }
    }
    changes_.clear();
    savedRecord_.reset();
}

} // namespace server
