#pragma once

namespace server {

class Database;

/// Brings the server's tables up to this server's version, from none or from any earlier one. Many
/// servers that start at once on one database migrate it once. Throws for a database that a newer
/// server has changed.
void migrateSchema(Database& database);

} // namespace server
