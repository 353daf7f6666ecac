#pragma once
// The database layout, as an ordered list of migrations. A database records the number of the last
// migration applied in its user_version; opening it applies the missing ones, each in its own
// transaction, and refuses a database written by a newer server.
#include <string>

namespace mz::server {

class Database;

/// The user_version a fully migrated database has.
int SchemaVersion();
/// Brings `db` up to SchemaVersion(); false with `error` set when a migration fails or the database
/// is newer than this program.
bool MigrateSchema(Database& db, std::string& error);

}  // namespace mz::server
