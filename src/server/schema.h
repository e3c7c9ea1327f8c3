#pragma once

namespace server {

class Database;

/// Creates whichever of the server's tables are missing.
void createTables(Database& database);

} // namespace server
