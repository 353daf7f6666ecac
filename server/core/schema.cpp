/*
 * Holds the SQL of each schema version and brings a database up to the latest one. MigrateSchema
 * reads the number stored in the database, refuses one it does not know, and runs the remaining
 * entries in order. The array position is the version number, so entries must keep their order.
 */
#include "server/core/schema.h"

#include <iterator>

#include "server/core/sqlite_db.h"

namespace mz::server {

namespace {

// Append only: a released migration is never edited, a change of layout is a new entry.
const char* const kMigrations[] = {
    // 1: players, weekly winners, the server's own bookkeeping and the operator's daily records.
    R"sql(
CREATE TABLE players (
  pid         INTEGER PRIMARY KEY,           -- the server's id of a player, shown in list rows
  device_key  TEXT NOT NULL UNIQUE,          -- the posted device id; never shown to anyone
  name        TEXT NOT NULL,
  avatar      TEXT NOT NULL,
  country     TEXT NOT NULL,
  score       INTEGER NOT NULL CHECK (score >= 0),        -- best score ever posted
  score_at    INTEGER NOT NULL,                           -- when `score` was first reached
  week_key    INTEGER NOT NULL,                           -- ISO week `score_week` belongs to
  score_week  INTEGER NOT NULL CHECK (score_week >= 0),   -- best score posted in that week
  week_at     INTEGER NOT NULL,
  score_doge  INTEGER NOT NULL CHECK (score_doge >= 0),   -- best special-mode score
  doge_at     INTEGER NOT NULL,
  likes       INTEGER NOT NULL CHECK (likes >= 0),
  created_at  INTEGER NOT NULL,
  updated_at  INTEGER NOT NULL
);
-- One index per list, each matching its query's filter and order, so that every list reads only
-- the rows it returns whatever the number of players.
CREATE INDEX players_by_week ON players (week_key, score_week DESC, week_at, pid) WHERE score_week > 0;
CREATE INDEX players_by_country_week ON players (country, week_key, score_week DESC, week_at, pid)
  WHERE score_week > 0;
CREATE INDEX players_by_score ON players (score DESC, score_at, pid);
CREATE INDEX players_by_doge ON players (score_doge DESC, doge_at, pid) WHERE score_doge > 0;

CREATE TABLE weekly_rewards (
  week_key   INTEGER PRIMARY KEY,
  closed_at  INTEGER NOT NULL
);
CREATE TABLE weekly_winners (
  week_key   INTEGER NOT NULL REFERENCES weekly_rewards (week_key),
  place      INTEGER NOT NULL CHECK (place BETWEEN 1 AND 3),
  pid        INTEGER NOT NULL,
  claimed    INTEGER NOT NULL DEFAULT 0 CHECK (claimed IN (0, 1)),
  claimed_at INTEGER,
  PRIMARY KEY (week_key, place)
);

CREATE TABLE server_state (
  key    TEXT PRIMARY KEY,
  value  INTEGER NOT NULL
);

CREATE TABLE daily_records (
  day_key   INTEGER NOT NULL,                    -- YYYYMMDD, UTC
  kind      INTEGER NOT NULL CHECK (kind IN (0, 1)),  -- 0 mission, 1 challenge
  record    TEXT NOT NULL,                       -- the record's fields after the first two; '' = none
  revision  INTEGER NOT NULL,
  set_at    INTEGER NOT NULL,
  PRIMARY KEY (day_key, kind)
);
)sql",
};

int ReadUserVersion(Database& db) {
  Statement statement = db.Prepare("PRAGMA user_version");
  if (!statement || !statement.Step()) return -1;
  return static_cast<int>(statement.Int(0));
}

}  // namespace

// The count of entries is the newest version, so appending a migration raises it without a second
// constant to maintain.
int SchemaVersion() { return static_cast<int>(std::size(kMigrations)); }

bool MigrateSchema(Database& db, std::string& error) {
  const int current = ReadUserVersion(db);
  if (current < 0) {
    error = "cannot read the schema version: " + db.LastError();
    return false;
  }
  // This must come before the loop: with a higher number the loop would do nothing and the
  // function would report success on a layout this program does not know.
  if (current > SchemaVersion()) {
    error = "the database was written by a newer server (schema " + std::to_string(current) + ", this one knows " +
            std::to_string(SchemaVersion()) + ")";
    return false;
  }
  // SQLite reports 0 for a new database, so the loop starts at 1 and runs every entry. A database
  // already at SchemaVersion() skips the loop and succeeds unchanged.
  for (int version = current + 1; version <= SchemaVersion(); ++version) {
    // Each pass commits before the next begins, so when a later migration fails the earlier ones
    // stay applied and the next call resumes after them.
    Transaction transaction(db);
    if (!transaction.begun()) {
      error = "cannot start migration " + std::to_string(version) + ": " + db.LastError();
      return false;
    }
    // The version number is a constant of this program, never outside input.
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(version);
    // Version n is stored at index n - 1. SQLite treats user_version as part of the transaction,
    // so layout and number become visible together; if the number were written separately, a stop
    // in between would make the next start repeat CREATE TABLE on tables that already exist.
    if (!db.Execute(kMigrations[version - 1]) || !db.Execute(setVersion.c_str())) {
      error = "migration " + std::to_string(version) + " failed: " + db.LastError();
      return false;
    }
    if (!transaction.Commit()) {
      error = "migration " + std::to_string(version) + " did not commit: " + db.LastError();
      return false;
    }
  }
  return true;
}

}  // namespace mz::server
