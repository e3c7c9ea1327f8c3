#include "server/storage/schema.h"

#include "platform/base/strings.h"
#include "server/storage/database.h"

#include <string>

namespace server {
namespace {

/// One step of the schema, in each store's words.
struct Step {
    const char* sqlite;
    const char* postgres;
};

/// SQLite's parcel ids in the order in which they were sent, which two steps bring about: a macro,
/// so that each step's script stays one literal.
#define SEEN_PARCELS_IN_ORDER                                                                      \
    R"(CREATE TABLE seen_parcels_in_order (
            player TEXT NOT NULL,
            sent INTEGER NOT NULL,
            id TEXT NOT NULL,
            device TEXT NOT NULL,
            PRIMARY KEY (player, sent, id)) WITHOUT ROWID;
        INSERT INTO seen_parcels_in_order (player, sent, id, device)
            SELECT player, sent, id, device FROM seen_parcels;
        DROP TABLE seen_parcels;
        ALTER TABLE seen_parcels_in_order RENAME TO seen_parcels)"

/// Append only: a database that has had step N runs the steps after it. The first one is the
/// schema of the servers that kept no version, and its tables may already be there.
constexpr Step STEPS[] = {
    {R"(CREATE TABLE IF NOT EXISTS players (
            id TEXT PRIMARY KEY,
            record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS logins (
            provider TEXT NOT NULL,
            user_hash TEXT NOT NULL,
            player TEXT NOT NULL,
            PRIMARY KEY (provider, user_hash));
        CREATE TABLE IF NOT EXISTS access_tokens (
            hash TEXT PRIMARY KEY,
            player TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS seen_parcels (
            player TEXT NOT NULL,
            id TEXT NOT NULL,
            PRIMARY KEY (player, id)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS payments (
            id TEXT PRIMARY KEY,
            player TEXT NOT NULL,
            info TEXT NOT NULL,
            store_order TEXT NOT NULL DEFAULT '');
        CREATE TABLE IF NOT EXISTS subscription_orders (
            id TEXT PRIMARY KEY,
            player TEXT NOT NULL,
            product TEXT NOT NULL,
            valid_until TEXT NOT NULL))",
     R"(CREATE TABLE players (
            id TEXT PRIMARY KEY,
            record TEXT NOT NULL);
        CREATE TABLE logins (
            provider TEXT NOT NULL,
            user_hash TEXT NOT NULL,
            player TEXT NOT NULL,
            PRIMARY KEY (provider, user_hash));
        CREATE TABLE access_tokens (
            hash TEXT PRIMARY KEY,
            player TEXT NOT NULL);
        CREATE TABLE seen_parcels (
            player TEXT NOT NULL,
            id TEXT NOT NULL,
            PRIMARY KEY (player, id));
        CREATE TABLE payments (
            id TEXT PRIMARY KEY,
            player TEXT NOT NULL,
            info TEXT NOT NULL,
            store_order TEXT NOT NULL DEFAULT '');
        CREATE TABLE subscription_orders (
            id TEXT PRIMARY KEY,
            player TEXT NOT NULL,
            product TEXT NOT NULL,
            valid_until TEXT NOT NULL))"},

    // When a parcel was last sent, for pruning; when a token was issued, in place of SQLite's
    // row numbers. Parcels seen before count as long ago, and tokens keep their order.
    {R"(ALTER TABLE seen_parcels ADD COLUMN sent INTEGER NOT NULL DEFAULT 0;
        ALTER TABLE access_tokens ADD COLUMN issued INTEGER NOT NULL DEFAULT 0;
        UPDATE access_tokens SET issued = rowid;
        CREATE INDEX access_tokens_by_player ON access_tokens (player, issued))",
     R"(ALTER TABLE seen_parcels ADD COLUMN sent BIGINT NOT NULL DEFAULT 0;
        ALTER TABLE access_tokens ADD COLUMN issued BIGINT NOT NULL DEFAULT 0;
        CREATE INDEX access_tokens_by_player ON access_tokens (player, issued))"},

    // The request ids answered for each player, with the token that they came with or brought.
    {R"(CREATE TABLE answered_requests (
            player TEXT NOT NULL,
            id TEXT NOT NULL,
            token TEXT NOT NULL,
            PRIMARY KEY (player, id)) WITHOUT ROWID;
        CREATE INDEX answered_requests_by_token ON answered_requests (player, token))",
     R"(CREATE TABLE answered_requests (
            player TEXT NOT NULL,
            id TEXT NOT NULL,
            token TEXT NOT NULL,
            PRIMARY KEY (player, id));
        CREATE INDEX answered_requests_by_token ON answered_requests (player, token))"},

    // Who invited whom: a player is invited once, and the inviter's count follows the rows.
    {R"(CREATE TABLE invitations (
            invitee TEXT PRIMARY KEY,
            inviter TEXT NOT NULL);
        CREATE INDEX invitations_by_inviter ON invitations (inviter))",
     R"(CREATE TABLE invitations (
            invitee TEXT PRIMARY KEY,
            inviter TEXT NOT NULL);
        CREATE INDEX invitations_by_inviter ON invitations (inviter))"},

    // Each record's revision before its latest, which takes the latest's place if that is found
    // damaged. Records written before have none.
    {"ALTER TABLE players ADD COLUMN previous TEXT",
     "ALTER TABLE players ADD COLUMN previous TEXT"},

    // Friendships, each both ways; the requests between players, open until the recipient closes
    // them, and shown from when they were sent; and when each player last looked at friends.
    {R"(CREATE TABLE friendships (
            player TEXT NOT NULL,
            friend TEXT NOT NULL,
            PRIMARY KEY (player, friend)) WITHOUT ROWID;
        CREATE TABLE social_requests (
            id TEXT PRIMARY KEY,
            sender TEXT NOT NULL,
            recipient TEXT NOT NULL,
            type TEXT NOT NULL,
            sent INTEGER NOT NULL,
            open INTEGER NOT NULL);
        CREATE INDEX social_requests_by_recipient ON social_requests (recipient, open, sent);
        CREATE TABLE player_presence (
            player TEXT PRIMARY KEY,
            seen INTEGER NOT NULL))",
     R"(CREATE TABLE friendships (
            player TEXT NOT NULL,
            friend TEXT NOT NULL,
            PRIMARY KEY (player, friend));
        CREATE TABLE social_requests (
            id TEXT PRIMARY KEY,
            sender TEXT NOT NULL,
            recipient TEXT NOT NULL,
            type TEXT NOT NULL,
            sent BIGINT NOT NULL,
            open INTEGER NOT NULL);
        CREATE INDEX social_requests_by_recipient ON social_requests (recipient, open, sent);
        CREATE TABLE player_presence (
            player TEXT PRIMARY KEY,
            seen BIGINT NOT NULL))"},

    // The device that each token was given to and that each parcel came from, so that one
    // device's deliveries forget nothing that another may still send. Those from before have none.
    {R"(ALTER TABLE access_tokens ADD COLUMN device TEXT NOT NULL DEFAULT '';
        ALTER TABLE seen_parcels ADD COLUMN device TEXT NOT NULL DEFAULT '')",
     R"(ALTER TABLE access_tokens ADD COLUMN device TEXT NOT NULL DEFAULT '';
        ALTER TABLE seen_parcels ADD COLUMN device TEXT NOT NULL DEFAULT '')"},

    // A player's parcel ids by when they were last sent, so that forgetting the old ones reads
    // only those, however many a fast client keeps.
    {"CREATE INDEX seen_parcels_by_sent ON seen_parcels (player, sent)",
     "CREATE INDEX seen_parcels_by_sent ON seen_parcels (player, sent)"},

    // PostgreSQL packs every revision of a record that it writes, the one before included: with
    // LZ4 where the server has it, which takes a fraction of the time; a server too old to name it
    // never reads the statement. SQLite stores them as text.
    {"",
     R"(DO $$ BEGIN
            IF EXISTS (SELECT 1 FROM pg_settings WHERE name = 'default_toast_compression'
                       AND 'lz4' = ANY (enumvals)) THEN
                EXECUTE 'ALTER TABLE players ALTER COLUMN record SET COMPRESSION lz4, ' ||
                        'ALTER COLUMN previous SET COMPRESSION lz4';
            END IF;
        END $$)"},

    // Each player's latest revision and the one before it in two rows, numbered, so that a request
    // writes only the older of them: the revision that it replaces stays where it is. A revision
    // lies in the row of its number's parity. SQLite's rows are packed by the server from here on.
    {R"(CREATE TABLE player_revisions (
            player TEXT NOT NULL,
            slot INTEGER NOT NULL,
            revision INTEGER NOT NULL,
            record BLOB NOT NULL,
            PRIMARY KEY (player, slot));
        INSERT INTO player_revisions (player, slot, revision, record)
            SELECT id, 0, 2, record FROM players;
        INSERT INTO player_revisions (player, slot, revision, record)
            SELECT id, 1, 1, previous FROM players WHERE previous IS NOT NULL;
        ALTER TABLE players DROP COLUMN record;
        ALTER TABLE players DROP COLUMN previous)",
     R"(CREATE TABLE player_revisions (
            player TEXT NOT NULL,
            slot INTEGER NOT NULL,
            revision BIGINT NOT NULL,
            record TEXT NOT NULL,
            PRIMARY KEY (player, slot));
        DO $$ BEGIN
            IF EXISTS (SELECT 1 FROM pg_settings WHERE name = 'default_toast_compression'
                       AND 'lz4' = ANY (enumvals)) THEN
                EXECUTE 'ALTER TABLE player_revisions ALTER COLUMN record SET COMPRESSION lz4';
            END IF;
        END $$;
        INSERT INTO player_revisions (player, slot, revision, record)
            SELECT id, 0, 2, record FROM players;
        INSERT INTO player_revisions (player, slot, revision, record)
            SELECT id, 1, 1, previous FROM players WHERE previous IS NOT NULL;
        ALTER TABLE players DROP COLUMN record, DROP COLUMN previous)"},

    // One index fewer for a request to write. In SQLite a player's parcel ids lie in the order in
    // which they were sent, so that a delivery's land together, as the ids themselves are random:
    // one is looked up among those of its player, which forgetting keeps to the last minutes.
    // An answered request is looked up by its player and id; its token only at a log-in.
    {SEEN_PARCELS_IN_ORDER "; DROP INDEX answered_requests_by_token",
     "DROP INDEX answered_requests_by_token"},

    // Parcel ids by their id again, as at first: kept in the order in which they were sent, they
    // had a fast client's every delivery read all of its ids of the last minutes.
    {R"(CREATE TABLE seen_parcels_by_id (
            player TEXT NOT NULL,
            id TEXT NOT NULL,
            sent INTEGER NOT NULL DEFAULT 0,
            device TEXT NOT NULL DEFAULT '',
            PRIMARY KEY (player, id)) WITHOUT ROWID;
        INSERT INTO seen_parcels_by_id (player, id, sent, device)
            SELECT player, id, MAX(sent), device FROM seen_parcels GROUP BY player, id;
        DROP TABLE seen_parcels;
        ALTER TABLE seen_parcels_by_id RENAME TO seen_parcels;
        CREATE INDEX seen_parcels_by_sent ON seen_parcels (player, sent))",
     ""},

    // The server that has its SQLite file to itself keeps each player's parcel ids in memory with
    // its record, and looks a delivery's up there: the rows need no index by id, and lie in the
    // order in which they were sent, so that a delivery's land on one page and forgetting the old
    // ones reads only those. PostgreSQL's processes share the players, and look them up by id.
    {SEEN_PARCELS_IN_ORDER, ""},

    // PostgreSQL keeps a packed revision in the row itself, where it fits in a page, rather than
    // in chunks of a table beside it: a request then writes one row of the record, not a row and
    // its chunks and their index, and drops no chunks of the revision that it replaces. Rows
    // written before stay as they are until they are next written.
    {"", "ALTER TABLE player_revisions SET (toast_tuple_target = 8160), ALTER COLUMN record SET "
         "STORAGE MAIN"},

    // The ids and hashes that a request finds its rows by compare in PostgreSQL as their bytes, as
    // in SQLite, rather than by the rules of the database's language: nothing reads them in order,
    // and equal ones are equal either way. A language's comparison took a tenth of each lookup in
    // the indexes, however plain the language. The tables stay as they are; their indexes are
    // built again.
    {"", R"(ALTER TABLE players ALTER COLUMN id TYPE TEXT COLLATE "C";
        ALTER TABLE player_revisions ALTER COLUMN player TYPE TEXT COLLATE "C";
        ALTER TABLE seen_parcels ALTER COLUMN player TYPE TEXT COLLATE "C",
            ALTER COLUMN id TYPE TEXT COLLATE "C";
        ALTER TABLE answered_requests ALTER COLUMN player TYPE TEXT COLLATE "C",
            ALTER COLUMN id TYPE TEXT COLLATE "C";
        ALTER TABLE access_tokens ALTER COLUMN hash TYPE TEXT COLLATE "C";
        ALTER TABLE invitations ALTER COLUMN inviter TYPE TEXT COLLATE "C")"},
};

#undef SEEN_PARCELS_IN_ORDER

constexpr std::int64_t VERSION = std::size(STEPS);

/// Any number will do, as long as nothing else takes the same lock on that database.
constexpr std::int64_t MIGRATION_LOCK = 0x676c616d666f6c64;

} // namespace

void migrateSchema(Database& database) {
    const bool isSqlite = database.kind() == Database::Kind::Sqlite;
    Transaction transaction(database);
    if (!isSqlite) {
        database.query("SELECT pg_advisory_xact_lock(?)", {MIGRATION_LOCK});
    }
    database.executeScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto stored = database.queryOne("SELECT version FROM schema_version");
    const std::int64_t version = stored ? Strings::parseLong(*stored).value_or(0) : 0;
    if (version > VERSION) {
        throw DatabaseError("The database belongs to a newer server, of schema version " + *stored);
    }
    for (std::int64_t step = version; step < VERSION; ++step) {
        // A step may have nothing to do in one of the stores.
        if (const char* script = isSqlite ? STEPS[step].sqlite : STEPS[step].postgres; *script) {
            database.executeScript(script);
        }
    }
    database.execute("DELETE FROM schema_version");
    database.execute("INSERT INTO schema_version VALUES (?)", {VERSION});
    transaction.commit();
}

} // namespace server
