/*
 * Opens SQLite connections, runs prepared statements on them and groups writes into transactions,
 * with each handle freed by the object that holds it. Statements are meant to be rewound, bound,
 * stepped and then read column by column. Failures are not thrown: a statement remembers its first
 * failed call and stops stepping until the next rewind, while SQLite's message goes into a text
 * kept per thread. Success leaves that text as it was, so it has to be cleared before the work it
 * should describe.
 */
#include "server/core/sqlite_db.h"

#include <sqlite3.h>

#include <cassert>

namespace mz::server {

namespace {

thread_local std::string tLastError;

// Without a connection there is no detailed message, so the general text for the code is used.
void NoteFailure(sqlite3* db, int rc) {
  std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  text += " (SQLite code " + std::to_string(rc) + ")";
  NoteStorageError(std::move(text));
}

}  // namespace

const std::string& LastStorageError() { return tLastError; }
void NoteStorageError(std::string text) { tLastError = std::move(text); }
void ClearStorageError() { tLastError.clear(); }

Statement::~Statement() {
  if (statement_ != nullptr) sqlite3_finalize(statement_);
}

// The old statement is finalized before its pointer is overwritten, and the source is emptied so
// that only one object finalizes the handle.
Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    if (statement_ != nullptr) sqlite3_finalize(statement_);
    statement_ = other.statement_;
    failed_ = other.failed_;
    other.statement_ = nullptr;
  }
  return *this;
}

Statement& Statement::Reset() {
  assert(statement_ != nullptr);
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  failed_ = false;
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  Check(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
  // statement is stepped.
  Check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::BindNull(int index) {
  Check(sqlite3_bind_null(statement_, index));
  return *this;
}

void Statement::Check(int rc) {
  if (rc == SQLITE_OK) return;
  failed_ = true;
  NoteFailure(sqlite3_db_handle(statement_), rc);
}

bool Statement::Step() {
  // A value that failed to bind would otherwise run as NULL, so the statement is not started at
  // all.
  if (failed_) return false;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    NoteFailure(sqlite3_db_handle(statement_), rc);
  }
  return false;
}

bool Statement::Run() {
  while (Step()) {
  }
  const bool ok = !failed_;
  // Ends the execution so it holds no locks between uses. The result was taken first; the bound
  // values stay until Reset.
  sqlite3_reset(statement_);
  return ok;
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

// NULL reads as "", so IsNull is needed to tell the two apart. Taking the length from SQLite keeps
// text with embedded zero bytes whole.
std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return "";
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

Database::~Database() {
  // The v2 close tolerates statements that are still alive: the connection is really freed when
  // the last of them is finalized.
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = other.db_;
    other.db_ = nullptr;
  }
  return *this;
}

std::optional<Database> Database::Open(const std::string& path, bool create, std::string& error) {
  // NOMUTEX leaves out SQLite's lock per connection, so two threads must never use the same
  // connection at once.
  return OpenWith(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX, error);
}

std::optional<Database> Database::OpenReadOnly(const std::string& path, std::string& error) {
  return OpenWith(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, error);
}

std::optional<Database> Database::OpenWith(const std::string& path, int flags, std::string& error) {
  // SQLite counts the memory it holds under one lock of the whole process, taken at every allocation
  // of every connection: with many readers at once that lock, not the reads, sets the pace. The
  // count is of no use here. It can only be turned off before SQLite starts, so before the first open.
  static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)configured;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    // A failed open usually still hands back a handle; it holds the message read above and has to
    // be closed.
    if (raw != nullptr) sqlite3_close_v2(raw);
    return std::nullopt;
  }
  sqlite3_extended_result_codes(raw, 1);
  // A locked database is retried for up to 5000 ms before the call fails as busy.
  sqlite3_busy_timeout(raw, 5000);
  return Database(raw);
}

bool Database::Execute(const char* sql) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) NoteFailure(db_, rc);
  return rc == SQLITE_OK;
}

Statement Database::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) {
    NoteFailure(db_, rc);
    return Statement();
  }
  return Statement(statement);
}

std::string Database::LastError() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "no database"; }

bool Database::IsReadOnly() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }

// An UPDATE that matches nothing gives 0, but a SELECT or COMMIT leaves the earlier count
// standing.
int Database::Changes() const { return sqlite3_changes(db_); }

int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

// IMMEDIATE takes the write lock here, so waiting for another writer happens before any work is
// done.
Transaction::Transaction(Database& db) : db_(db) { begun_ = db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (begun_ && !done_) db_.Execute("ROLLBACK");
}

bool Transaction::Commit() {
  if (!begun_ || done_) return false;
  // A failed commit leaves done_ false, so the destructor still rolls back.
  done_ = db_.Execute("COMMIT");
  return done_;
}

}  // namespace mz::server
