/*
 * Creates the server's tables in one transaction, so that a failure halfway leaves none of the new
 * ones behind.
 */
#include "server/schema.h"

#include "server/database.h"

namespace server {
namespace {

// Every statement has IF NOT EXISTS, which makes a repeated start harmless. It also means that a
// table already there keeps its columns: an edit here reaches new databases only.
constexpr const char* TABLES[] = {
    R"(CREATE TABLE IF NOT EXISTS players (
        id TEXT PRIMARY KEY,
        record TEXT NOT NULL))",

    R"(CREATE TABLE IF NOT EXISTS logins (
        provider TEXT NOT NULL,
        user_hash TEXT NOT NULL,
        player TEXT NOT NULL,
        PRIMARY KEY (provider, user_hash)))",

    R"(CREATE TABLE IF NOT EXISTS access_tokens (
        hash TEXT PRIMARY KEY,
        player TEXT NOT NULL))",

    R"(CREATE TABLE IF NOT EXISTS seen_parcels (
        player TEXT NOT NULL,
        id TEXT NOT NULL,
        PRIMARY KEY (player, id)) WITHOUT ROWID)",

    R"(CREATE TABLE IF NOT EXISTS payments (
        id TEXT PRIMARY KEY,
        player TEXT NOT NULL,
        info TEXT NOT NULL,
        store_order TEXT NOT NULL DEFAULT ''))",

    R"(CREATE TABLE IF NOT EXISTS subscription_orders (
        id TEXT PRIMARY KEY,
        player TEXT NOT NULL,
        product TEXT NOT NULL,
        valid_until TEXT NOT NULL))",
};

} // namespace

void createTables(Database& database) {
    // If a statement throws, commit() is not reached and the transaction's destructor rolls back.
    Transaction transaction(database);
    for (const char* table : TABLES) {
        database.execute(table);
    }
    transaction.commit();
}

} // namespace server
