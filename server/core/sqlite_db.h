#pragma once
// A thin owner of an SQLite connection and its prepared statements. SQL text is only ever a
// constant of this program; every value goes through a bound parameter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace mz::server {

/// SQLite's own text of the last failure on this thread ("" when there was none since the last
/// ClearStorageError), so a refusal can say what went wrong, not only that something did.
const std::string& LastStorageError();
void NoteStorageError(std::string text);
void ClearStorageError();

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3_stmt* statement) : statement_(statement) {}
  ~Statement();
  Statement(Statement&& other) noexcept : statement_(other.statement_) { other.statement_ = nullptr; }
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  explicit operator bool() const { return statement_ != nullptr; }

  /// Rewinds the statement and clears its parameters; done before each use.
  Statement& Reset();
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view value);
  Statement& BindNull(int index);
  /// Steps once: true while a row is available, false at the end. A failed step reads as the end and
  /// is reported by `failed()`.
  bool Step();
  /// Steps to completion, for statements that return no rows; false on failure.
  bool Run();
  bool failed() const { return failed_; }

  int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  void Check(int rc);

  sqlite3_stmt* statement_ = nullptr;
  bool failed_ = false;
};

class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Opens (and creates, when `create`) a database file; nullopt with `error` set on failure.
  static std::optional<Database> Open(const std::string& path, bool create, std::string& error);
  /// Opens an existing file for reading only.
  static std::optional<Database> OpenReadOnly(const std::string& path, std::string& error);

  explicit operator bool() const { return db_ != nullptr; }
  /// Runs constant SQL text (pragmas, schema, transaction control); false with `LastError` on failure.
  bool Execute(const char* sql);
  /// Prepares constant SQL text once for repeated use; an empty statement on failure.
  Statement Prepare(const char* sql);
  std::string LastError() const;
  /// True when the file could only be opened for reading (SQLite falls back to that when the file is
  /// write-protected).
  bool IsReadOnly() const;
  /// Rows changed by the last write on this connection.
  int Changes() const;
  int64_t LastInsertRowId() const;

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  static std::optional<Database> OpenWith(const std::string& path, int flags, std::string& error);
  sqlite3* db_ = nullptr;
};

/// BEGIN IMMEDIATE ... COMMIT on a connection, rolled back unless `Commit` succeeded.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool begun() const { return begun_; }
  bool Commit();

 private:
  Database& db_;
  bool begun_ = false;
  bool done_ = false;
};

}  // namespace mz::server
