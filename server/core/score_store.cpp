/*
 * Keeps players, weekly winners and daily records in SQLite over three kinds of connection: one
 * writer guarded by writerMutex_, a pool of readers lent to one thread at a time, and one used by
 * the checkpoint thread. Open checks and migrates the file, prepares the statements and starts
 * that thread last; the destructor undoes this in reverse. Posts and likes go through
 * WriteInGroup, which commits many threads' writes in one transaction, while week closing, claims
 * and daily records take the writer lock themselves. CloseWeeksBefore has to succeed before a post
 * of a new week is saved, because that post overwrites the player's previous weekly score.
 */
#include "server/core/score_store.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "server/core/schema.h"

namespace mz::server {

// ---------------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------------

namespace {

// Bare column names mean the stored row, `excluded` the posted one. Stored score 500 and weekly
// 200 in week 10: a post of 450 and 250 in week 10 keeps 500 and raises the weekly score to 250; a
// post of week 11 with 30 then replaces 250 by 30. A post for an older week leaves the weekly
// columns alone. The times move only when a score rises or a new week starts, so repeating a score
// does not cost a player the place won by reaching it first.
constexpr const char* kUpsertWeekPost = R"sql(
INSERT INTO players (device_key, name, avatar, country, score, score_at, week_key, score_week, week_at,
                     score_doge, doge_at, likes, created_at, updated_at)
VALUES (?1, ?2, ?3, ?4, ?5, ?8, ?6, ?7, ?8, 0, ?8, 0, ?8, ?8)
ON CONFLICT (device_key) DO UPDATE SET
  name = excluded.name, avatar = excluded.avatar, country = excluded.country,
  score = max(score, excluded.score),
  score_at = CASE WHEN excluded.score > score THEN excluded.score_at ELSE score_at END,
  score_week = CASE WHEN excluded.week_key > week_key THEN excluded.score_week
                    WHEN excluded.week_key = week_key THEN max(score_week, excluded.score_week)
                    ELSE score_week END,
  week_at = CASE WHEN excluded.week_key > week_key THEN excluded.week_at
                 WHEN excluded.week_key = week_key AND excluded.score_week > score_week THEN excluded.week_at
                 ELSE week_at END,
  week_key = max(week_key, excluded.week_key),
  updated_at = excluded.updated_at
)sql";

// A new player gets a weekly score of 0, which the weekly lists filter out. For a known player the
// weekly columns are not touched, so a special-mode post cannot carry the row into a new week.
constexpr const char* kUpsertDogePost = R"sql(
INSERT INTO players (device_key, name, avatar, country, score, score_at, week_key, score_week, week_at,
                     score_doge, doge_at, likes, created_at, updated_at)
VALUES (?1, ?2, ?3, ?4, ?5, ?8, ?6, 0, ?8, ?7, ?8, 0, ?8, ?8)
ON CONFLICT (device_key) DO UPDATE SET
  name = excluded.name, avatar = excluded.avatar, country = excluded.country,
  score = max(score, excluded.score),
  score_at = CASE WHEN excluded.score > score THEN excluded.score_at ELSE score_at END,
  score_doge = max(score_doge, excluded.score_doge),
  doge_at = CASE WHEN excluded.score_doge > score_doge THEN excluded.doge_at ELSE doge_at END,
  updated_at = excluded.updated_at
)sql";

constexpr const char* kLikeAdd = "UPDATE players SET likes = likes + 1 WHERE pid = ?1";
// The floor of 0 keeps surplus removals from going negative. A row already at 0 still counts as
// changed, so Like can tell it from an unknown pid.
constexpr const char* kLikeRemove = "UPDATE players SET likes = max(likes - 1, 0) WHERE pid = ?1";

// The four lists share one column order because Board reads them by position; the fourth column is
// the value ranked by. Ties go to the earlier time, then the lower pid, which makes the order
// repeatable. Week closing uses this statement too and takes the pid from column 4.
constexpr const char* kBoardWorld = R"sql(
SELECT name, avatar, score, score_week, pid, likes, country FROM players
WHERE week_key = ?1 AND score_week > 0
ORDER BY score_week DESC, week_at, pid LIMIT ?2
)sql";

constexpr const char* kBoardCountry = R"sql(
SELECT name, avatar, score, score_week, pid, likes, country FROM players
WHERE country = ?1 AND week_key = ?2 AND score_week > 0
ORDER BY score_week DESC, week_at, pid LIMIT ?3
)sql";

// The score stands in for the ranked value as well. The range is half open: with leagues 0 to 1000
// and 1000 to 2000, a player at exactly 1000 appears in the second one alone.
constexpr const char* kBoardLeague = R"sql(
SELECT name, avatar, score, score, pid, likes, country FROM players
WHERE score >= ?1 AND score < ?2
ORDER BY score DESC, score_at, pid LIMIT ?3
)sql";

constexpr const char* kBoardSpecial = R"sql(
SELECT name, avatar, score, score_doge, pid, likes, country FROM players
WHERE score_doge > 0
ORDER BY score_doge DESC, doge_at, pid LIMIT ?1
)sql";

constexpr const char* kPlayerIdOfKey = "SELECT pid FROM players WHERE device_key = ?1";
constexpr const char* kPlayerCount = "SELECT count(*) FROM players";

constexpr const char* kLastWinners = R"sql(
SELECT w.week_key, w.pid, w.claimed FROM weekly_winners w
WHERE w.week_key = (SELECT max(week_key) FROM weekly_winners)
ORDER BY w.place
)sql";
// Claim matches posted states to winners by position, so it depends on this order by place.
constexpr const char* kWinnersOfWeek =
    "SELECT place, pid, claimed FROM weekly_winners WHERE week_key = ?1 ORDER BY place";
constexpr const char* kClaimPlace =
    "UPDATE weekly_winners SET claimed = 1, claimed_at = ?3 WHERE week_key = ?1 AND place = ?2 AND claimed = 0";

constexpr const char* kStateGet = "SELECT value FROM server_state WHERE key = ?1";
constexpr const char* kStateSet =
    "INSERT INTO server_state (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Both inserts skip a row that clashes with an existing one instead of replacing it; a replaced
// winner row would lose its claimed mark.
constexpr const char* kInsertReward = "INSERT OR IGNORE INTO weekly_rewards (week_key, closed_at) VALUES (?1, ?2)";
constexpr const char* kInsertWinner =
    "INSERT OR IGNORE INTO weekly_winners (week_key, place, pid, claimed) VALUES (?1, ?2, ?3, 0)";

constexpr const char* kOverrideGet = "SELECT record, revision FROM daily_records WHERE day_key = ?1 AND kind = ?2";
// The first record of a day gets revision 1 and each replacement one more, returned by the same
// statement. Clearing deletes the row, so a record set after that starts at 1 again.
constexpr const char* kOverrideSet = R"sql(
INSERT INTO daily_records (day_key, kind, record, revision, set_at) VALUES (?1, ?2, ?3, 1, ?4)
ON CONFLICT (day_key, kind) DO UPDATE SET
  record = excluded.record, revision = revision + 1, set_at = excluded.set_at
RETURNING revision
)sql";
constexpr const char* kOverrideClear = "DELETE FROM daily_records WHERE day_key = ?1 AND kind = ?2";

constexpr const char* kOpenWeekKey = "open_week";
constexpr const char* kStartedAtKey = "started_at";

// Pages are read through a memory map, and each connection keeps a page cache large enough for the
// upper levels of every index.
//
// Checkpoints (copying the write-ahead log back into the database file) happen in two places. A
// thread of their own copies, every 100 ms, what it can without waiting for anyone; it cannot end
// the log while posts keep coming, so the writer also checkpoints every 4000 pages (16 MB) at the
// end of a commit, which restarts the log. By then most pages have been copied already, so the
// writer's share, which holds up the next group of posts, stays small.
bool ApplyPragmas(Database& db, bool fullSync, std::string& error) {
  const bool ok = db.Execute("PRAGMA journal_mode = WAL") &&
                  db.Execute(fullSync ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL") &&
                  db.Execute("PRAGMA foreign_keys = ON") && db.Execute("PRAGMA cache_size = -65536") &&
                  db.Execute("PRAGMA mmap_size = 4294967296") && db.Execute("PRAGMA wal_autocheckpoint = 4000") &&
                  db.Execute("PRAGMA journal_size_limit = 67108864");
  if (!ok) error = db.LastError();
  return ok;
}

}  // namespace

bool CheckWritable(Database& db, int64_t nowSeconds, std::string& error) {
  if (db.IsReadOnly()) {
    error = "the database file is read-only (write-protected, or opened for reading only)";
    return false;
  }
  // Really writes and commits a row, since a file can open normally and still refuse writes, on a
  // full disk for instance. It needs the server_state table, so Open calls it after the migration.
  Transaction transaction(db);
  if (!transaction.begun()) {
    error = "cannot write the database: " + LastStorageError();
    return false;
  }
  Statement set = db.Prepare(kStateSet);
  if (!set || !set.Reset().Bind(1, kStartedAtKey).Bind(2, nowSeconds).Run() || !transaction.Commit()) {
    error = "cannot write the database: " + LastStorageError();
    return false;
  }
  return true;
}

bool CheckIntegrity(Database& db, std::string& error) {
  // A sound database answers with the single row "ok", a damaged one with up to five findings. A
  // check that breaks off halfway is reported separately, so a partial result does not pass for a
  // good one.
  Statement check = db.Prepare("PRAGMA quick_check(5)");
  if (!check) {
    error = "cannot check the database: " + LastStorageError();
    return false;
  }
  std::vector<std::string> findings;
  while (check.Step()) findings.push_back(check.Text(0));
  if (check.failed()) {
    error = "the database is damaged: " + LastStorageError();
    return false;
  }
  if (findings.size() == 1 && findings[0] == "ok") return true;
  error = "the database is damaged:";
  for (std::string finding : findings) {
    // Line breaks inside a finding become "; ", so "a\nb" reads "a; b" and the error stays on one
    // line.
    for (size_t at; (at = finding.find('\n')) != std::string::npos;) finding.replace(at, 1, "; ");
    error += " " + finding + ";";
  }
  if (findings.empty()) error += " the check found nothing to read";
  return false;
}

// The connection is declared before its statements, so it is destroyed after them. Once Open is
// done, its users hold writerMutex_, as the prepared statements carry bindings and a position that
// two threads cannot share.
struct ScoreStore::Writer {
  Database db;
  Statement upsertWeek, upsertDoge, likeAdd, likeRemove, board, stateGet, stateSet, insertReward,
      insertWinner, winnersOfWeek, claimPlace, overrideSet, overrideClear, playerId;
};

struct ScoreStore::Reader {
  Database db;
  Statement world, country, league, special, playerId, playerCount, lastWinners, overrideGet;
};

class ScoreStore::ReaderLease {
 public:
  ReaderLease(ScoreStore& store, std::unique_ptr<Reader> reader) : store_(store), reader_(std::move(reader)) {}
  ~ReaderLease() {
    // Moving a lease leaves its pointer null, so the reader goes back to the pool once, from the
    // last holder.
    if (reader_) store_.ReleaseReader(std::move(reader_));
  }
  ReaderLease(ReaderLease&&) = default;
  Reader* operator->() { return reader_.get(); }

 private:
  ScoreStore& store_;
  std::unique_ptr<Reader> reader_;
};

// ---------------------------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------------------------

std::unique_ptr<ScoreStore> ScoreStore::Open(const std::string& path, const StoreOptions& options,
                                             std::string& error) {
  std::unique_ptr<ScoreStore> store(new ScoreStore());
  auto db = Database::Open(path, true, error);
  if (!db) return nullptr;
  if (!ApplyPragmas(*db, options.fullSync, error)) return nullptr;
  // The check comes before the migration so that a damaged file is not rewritten first. On an
  // early return the destructor runs on the half-opened store, which is why it asks whether the
  // thread was started.
  if (options.checkIntegrity && !CheckIntegrity(*db, error)) return nullptr;
  if (!MigrateSchema(*db, error)) return nullptr;
  if (options.checkWritable && !CheckWritable(*db, options.nowSeconds, error)) return nullptr;

  auto writer = std::make_unique<Writer>();
  writer->db = std::move(*db);
  Database& w = writer->db;
  writer->upsertWeek = w.Prepare(kUpsertWeekPost);
  writer->upsertDoge = w.Prepare(kUpsertDogePost);
  writer->likeAdd = w.Prepare(kLikeAdd);
  writer->likeRemove = w.Prepare(kLikeRemove);
  writer->board = w.Prepare(kBoardWorld);
  writer->stateGet = w.Prepare(kStateGet);
  writer->stateSet = w.Prepare(kStateSet);
  writer->insertReward = w.Prepare(kInsertReward);
  writer->insertWinner = w.Prepare(kInsertWinner);
  writer->winnersOfWeek = w.Prepare(kWinnersOfWeek);
  writer->claimPlace = w.Prepare(kClaimPlace);
  writer->overrideSet = w.Prepare(kOverrideSet);
  writer->overrideClear = w.Prepare(kOverrideClear);
  writer->playerId = w.Prepare(kPlayerIdOfKey);
  // A statement added to Writer has to be added here too, or a failure to prepare it shows up at
  // its first use instead of at start.
  for (Statement* s : {&writer->upsertWeek, &writer->upsertDoge, &writer->likeAdd, &writer->likeRemove,
                       &writer->board, &writer->stateGet, &writer->stateSet, &writer->insertReward,
                       &writer->insertWinner, &writer->winnersOfWeek, &writer->claimPlace, &writer->overrideSet,
                       &writer->overrideClear, &writer->playerId}) {
    if (!*s) {
      error = "cannot prepare a statement: " + w.LastError();
      return nullptr;
    }
  }
  store->writer_ = std::move(writer);

  int readers = options.readers;
  // hardware_concurrency may return 0 when the count is unknown; the minimum of 4 covers that.
  // Sixteen hardware threads give sixteen readers.
  if (readers <= 0) readers = std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
  for (int i = 0; i < readers; ++i) {
    auto rdb = Database::Open(path, false, error);
    if (!rdb) return nullptr;
    auto reader = std::make_unique<Reader>();
    reader->db = std::move(*rdb);
    Database& r = reader->db;
    r.Execute("PRAGMA query_only = 1");
    // 16 MiB for each reader, so the pool's memory grows with its size: eight readers may hold 128
    // MiB of pages.
    r.Execute("PRAGMA cache_size = -16384");
    r.Execute("PRAGMA mmap_size = 4294967296");
    reader->world = r.Prepare(kBoardWorld);
    reader->country = r.Prepare(kBoardCountry);
    reader->league = r.Prepare(kBoardLeague);
    reader->special = r.Prepare(kBoardSpecial);
    reader->playerId = r.Prepare(kPlayerIdOfKey);
    reader->playerCount = r.Prepare(kPlayerCount);
    reader->lastWinners = r.Prepare(kLastWinners);
    reader->overrideGet = r.Prepare(kOverrideGet);
    for (Statement* s : {&reader->world, &reader->country, &reader->league, &reader->special, &reader->playerId,
                         &reader->playerCount, &reader->lastWinners, &reader->overrideGet}) {
      if (!*s) {
        error = "cannot prepare a statement: " + r.LastError();
        return nullptr;
      }
    }
    store->readers_.push_back(std::move(reader));
  }

  auto checkpointer = Database::Open(path, false, error);
  if (!checkpointer) return nullptr;
  store->checkpointer_ = std::move(*checkpointer);
  // The thread keeps the plain address, which stays valid when the unique_ptr is handed to the
  // caller. It starts last, when its connection is in place and nothing in Open can fail any more.
  store->checkpointThread_ = std::thread([raw = store.get()] { raw->CheckpointLoop(); });
  return store;
}

void ScoreStore::CheckpointLoop() {
  std::unique_lock lock(checkpointMutex_);
  // wait_for gives the value of the flag: false after 100 ms without a stop, which runs one more
  // checkpoint, true once the destructor has set it. The lock is held during the checkpoint, so
  // the destructor waits for a running one to end.
  while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(100), [&] { return stopCheckpoints_; })) {
    checkpointer_.Execute("PRAGMA wal_checkpoint(PASSIVE)");
  }
}

ScoreStore::~ScoreStore() {
  if (checkpointThread_.joinable()) {
    {
      // Setting the flag under the lock keeps the notice from falling between the thread's test of
      // the flag and its going to sleep. The join has to come before the connection is replaced,
      // as the thread uses it.
      std::lock_guard lock(checkpointMutex_);
      stopCheckpoints_ = true;
    }
    checkpointWake_.notify_all();
    checkpointThread_.join();
  }
  // The writer closes last: closing the last connection folds the write-ahead log back into the main
  // file and removes it, so a stopped server leaves one file.
  checkpointer_ = Database();
  // Holds just the readers that are not lent out, so calls still reading must have finished before
  // the store is destroyed.
  readers_.clear();
  writer_.reset();
}

ScoreStore::ReaderLease ScoreStore::AcquireReader() {
  std::unique_lock lock(readersMutex_);
  // Blocks while the whole pool is lent out. A thread must not ask for a second reader while
  // holding one: if enough threads did so, they would wait for each other forever.
  readerFree_.wait(lock, [&] { return !readers_.empty(); });
  std::unique_ptr<Reader> reader = std::move(readers_.back());
  readers_.pop_back();
  return ReaderLease(*this, std::move(reader));
}

void ScoreStore::ReleaseReader(std::unique_ptr<Reader> reader) {
  {
    std::lock_guard lock(readersMutex_);
    readers_.push_back(std::move(reader));
  }
  readerFree_.notify_one();
}

// ---------------------------------------------------------------------------------------------
// Players and lists
// ---------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------
// Group commit
// ---------------------------------------------------------------------------------------------

bool ScoreStore::WriteInGroup(const std::function<bool(Writer&)>& run) {
  // The first thread to find no leader commits for everyone queued. If B, C and D arrive while A
  // commits, one of them then takes all three writes into a single transaction, so three posts
  // cost one commit. `mine` and `run` live on the waiting threads' stacks; that holds because no
  // thread returns before its write is marked done.
  PendingWrite mine{&run};
  std::unique_lock lock(groupMutex_);
  nextGroup_.push_back(&mine);
  while (!mine.done) {
    if (groupLeader_) {
      groupCommitted_.wait(lock);
      continue;
    }
    // Nobody is committing: this thread takes every write waiting so far, its own among them.
    groupLeader_ = true;
    std::vector<PendingWrite*> group;
    // The swap leaves an empty queue for the next group. The lock is released during the commit so
    // that new writes can line up meanwhile.
    group.swap(nextGroup_);
    lock.unlock();
    CommitGroup(group);
    lock.lock();
    // Marked under groupMutex_, so a waiting thread that sees `done` also sees the result, the
    // error text and whatever its callback stored.
    for (PendingWrite* write : group) write->done = true;
    groupLeader_ = false;
    groupCommitted_.notify_all();
  }
  // The group may have been committed by another thread: its failure text becomes this thread's.
  if (!mine.ok) NoteStorageError(mine.error);
  return mine.ok;
}

void ScoreStore::CommitGroup(const std::vector<PendingWrite*>& group) {
  std::lock_guard lock(writerMutex_);
  // Used when the transaction cannot begin or commit. In the second case writes that had succeeded
  // are turned into failures, since none of them was kept.
  auto failAll = [&] {
    for (PendingWrite* write : group) {
      write->ok = false;
      write->error = LastStorageError();
    }
  };
  Transaction transaction(writer_->db);
  if (!transaction.begun()) return failAll();
  // Each write is one statement: one that fails changes nothing and leaves the others in place.
  for (PendingWrite* write : group) {
    // May run on a different thread from the one that asked, so the error text is copied into the
    // entry at once, before the next write can replace it.
    write->ok = (*write->run)(*writer_);
    if (!write->ok) write->error = LastStorageError();
  }
  if (!transaction.Commit()) failAll();
  WriteDone();
}

bool ScoreStore::SavePost(const ScorePost& post, int weekKey, int64_t nowSeconds) {
  const std::function<bool(Writer&)> run = [&](Writer& w) {
    // Parameter 7 is the special-mode score in one statement and the weekly score in the other. A
    // post with neither is saved with a weekly score of 0.
    Statement& s = post.scoreDoge ? w.upsertDoge : w.upsertWeek;
    return s.Reset()
        .Bind(1, post.key)
        .Bind(2, post.name)
        .Bind(3, post.avatar)
        .Bind(4, post.country)
        .Bind(5, post.score)
        .Bind(6, static_cast<int64_t>(weekKey))
        .Bind(7, post.scoreDoge ? *post.scoreDoge : post.scoreWeek.value_or(0))
        .Bind(8, nowSeconds)
        .Run();
  };
  return WriteInGroup(run);
}

LikeOutcome ScoreStore::Like(int64_t pid, bool add, int64_t nowSeconds) {
  bool known = false;
  const std::function<bool(Writer&)> run = [&](Writer& w) {
    Statement& s = add ? w.likeAdd : w.likeRemove;
    if (!s.Reset().Bind(1, pid).Run()) return false;
    // Has to be read inside the callback, right after the update: the next write of the group
    // would overwrite the count. No changed row means no such pid, which is an outcome and not a
    // failure, so the group still commits.
    known = w.db.Changes() == 1;
    return true;
  };
  if (!WriteInGroup(run)) return LikeOutcome::kStorageError;
  return known ? LikeOutcome::kDone : LikeOutcome::kUnknownPlayer;
}

std::optional<std::vector<BoardRow>> ScoreStore::Board(const BoardQuery& query) {
  ReaderLease reader = AcquireReader();
  Statement* s = nullptr;
  const int64_t limit = query.limit;
  switch (query.kind) {
    case BoardKind::kWorldWeek:
      s = &reader->world;
      s->Reset().Bind(1, static_cast<int64_t>(query.weekKey)).Bind(2, limit);
      break;
    case BoardKind::kCountryWeek:
      s = &reader->country;
      s->Reset().Bind(1, query.country).Bind(2, static_cast<int64_t>(query.weekKey)).Bind(3, limit);
      break;
    case BoardKind::kLeague:
      s = &reader->league;
      s->Reset()
          .Bind(1, query.minScore)
          .Bind(2, query.maxScore.value_or(std::numeric_limits<int64_t>::max()))
          .Bind(3, limit);
      break;
    case BoardKind::kSpecial:
      s = &reader->special;
      s->Reset().Bind(1, limit);
      break;
  }
  std::vector<BoardRow> rows;
  // Only a guess to save reallocations, clamped because a negative limit would turn into a huge
  // size: 100 reserves 100, 1000 reserves 128, -1 reserves 0.
  rows.reserve(static_cast<size_t>(std::max<int64_t>(0, std::min<int64_t>(limit, 128))));
  while (s->Step()) {
    BoardRow row;
    row.name = s->Text(0);
    row.avatar = s->Text(1);
    row.score = s->Int(2);
    row.ranked = s->Int(3);
    row.pid = s->Int(4);
    row.likes = s->Int(5);
    row.country = s->Text(6);
    rows.push_back(std::move(row));
  }
  const bool failed = s->failed();
  s->Reset();  // ends the read transaction, so the WAL can be checkpointed past it
  if (failed) return std::nullopt;
  return rows;
}

std::optional<int64_t> ScoreStore::PlayerIdOfKey(const std::string& key) {
  ReaderLease reader = AcquireReader();
  Statement& s = reader->playerId;
  s.Reset().Bind(1, key);
  // An unknown key gives 0, a failed query an empty optional. The callers depend on the
  // difference: the first is an asker without a row, the second a storage error.
  const int64_t pid = s.Step() ? s.Int(0) : 0;
  const bool failed = s.failed();
  s.Reset();
  if (failed) return std::nullopt;
  return pid;
}

int64_t ScoreStore::PlayerCount() {
  ReaderLease reader = AcquireReader();
  Statement& s = reader->playerCount;
  s.Reset();
  const int64_t count = s.Step() ? s.Int(0) : 0;
  s.Reset();
  return count;
}

bool ScoreStore::BulkInsertForTesting(const std::vector<ScorePost>& posts, int weekKey, int64_t nowSeconds) {
  std::lock_guard lock(writerMutex_);
  Transaction transaction(writer_->db);
  if (!transaction.begun()) return false;
  for (const ScorePost& post : posts) {
    Statement& s = post.scoreDoge ? writer_->upsertDoge : writer_->upsertWeek;
    s.Reset()
        .Bind(1, post.key)
        .Bind(2, post.name)
        .Bind(3, post.avatar)
        .Bind(4, post.country)
        .Bind(5, post.score)
        .Bind(6, static_cast<int64_t>(weekKey))
        .Bind(7, post.scoreDoge ? *post.scoreDoge : post.scoreWeek.value_or(0))
        .Bind(8, nowSeconds);
    // One transaction holds the whole batch, so the first failing post abandons it all. This path
    // skips the group queue and closes no week; the caller chooses a fitting week key.
    if (!s.Run()) return false;
  }
  const bool committed = transaction.Commit();
  WriteDone();
  return committed;
}

// ---------------------------------------------------------------------------------------------
// Weekly winners
// ---------------------------------------------------------------------------------------------

bool ScoreStore::CloseWeeksBefore(int currentWeekKey, int64_t nowSeconds) {
  // The common case, a week already checked, costs one atomic read and no lock. Under the lock the
  // question is asked again, because another thread may have closed the week meanwhile; the mutex
  // gives the ordering there, so a relaxed read is enough.
  if (checkedWeekKey_.load(std::memory_order_acquire) == currentWeekKey) return true;
  std::lock_guard lock(writerMutex_);
  if (checkedWeekKey_.load(std::memory_order_relaxed) == currentWeekKey) return true;
  if (!CloseOpenWeekLocked(currentWeekKey, nowSeconds)) return false;
  // Stored after success only, so a failed closing is tried again by the next request.
  checkedWeekKey_.store(currentWeekKey, std::memory_order_release);
  return true;
}

bool ScoreStore::CloseOpenWeekLocked(int currentWeekKey, int64_t nowSeconds) {
  // The caller holds writerMutex_. With open_week 10 and current week 11, the top three of week 10
  // are recorded and open_week becomes 11. After a long stop, going from 10 to 13, just week 10 is
  // closed, as nothing was posted in between. A new database has no open week and simply records
  // the current one.
  Writer& w = *writer_;
  Transaction transaction(w.db);
  if (!transaction.begun()) return false;
  w.stateGet.Reset().Bind(1, kOpenWeekKey);
  const bool known = w.stateGet.Step();
  const int openWeek = known ? static_cast<int>(w.stateGet.Int(0)) : 0;
  // Tested before `known` is used; otherwise a read error would look like a new database and the
  // open week would be passed over without winners.
  if (w.stateGet.failed()) return false;
  w.stateGet.Reset();
  // A clock set back leaves the open week as it is: its scores are not lost and it closes later.
  if (known && openWeek >= currentWeekKey) return true;
  if (known) {
    // The weekly scores of the open week are still in place: no post of a later week has been
    // stored yet, because every request closes due weeks before it writes.
    std::vector<int64_t> winners;
    w.board.Reset().Bind(1, static_cast<int64_t>(openWeek)).Bind(2, static_cast<int64_t>(3));
    while (w.board.Step()) winners.push_back(w.board.Int(4));
    if (w.board.failed()) return false;
    w.board.Reset();
    // A week without scores leaves no rows, so LastWinners goes on showing the latest week that
    // had winners.
    if (!winners.empty()) {
      if (!w.insertReward.Reset().Bind(1, static_cast<int64_t>(openWeek)).Bind(2, nowSeconds).Run()) return false;
      for (size_t i = 0; i < winners.size(); ++i) {
        if (!w.insertWinner.Reset()
                 .Bind(1, static_cast<int64_t>(openWeek))
                 .Bind(2, static_cast<int64_t>(i + 1))
                 .Bind(3, winners[i])
                 .Run()) {
          return false;
        }
      }
    }
  }
  // Part of the same transaction as the winners: either both are kept or the week stays open and
  // is closed again later.
  if (!w.stateSet.Reset().Bind(1, kOpenWeekKey).Bind(2, static_cast<int64_t>(currentWeekKey)).Run()) return false;
  return transaction.Commit();
}

std::optional<WeeklyWinners> ScoreStore::LastWinners() {
  ReaderLease reader = AcquireReader();
  Statement& s = reader->lastWinners;
  s.Reset();
  WeeklyWinners winners;
  while (s.Step()) {
    // The query returns rows of a single week, so this sets the same key each time. The two lists
    // grow together and stay in order of place.
    winners.weekKey = static_cast<int>(s.Int(0));
    winners.ids.push_back(s.Int(1));
    winners.claimed.push_back(s.Int(2) != 0);
  }
  s.Reset();
  if (winners.ids.empty()) return std::nullopt;
  return winners;
}

ClaimOutcome ScoreStore::Claim(int weekKey, int64_t askerPid, const std::vector<bool>& postedClaimed,
                               int64_t nowSeconds) {
  // Winners 5, 9 and 4 with the third place claimed, player 9 posting 0,1,1: place 1 is not asked
  // for, place 2 is theirs, place 3 is already settled, so place 2 is marked. Player 5 posting the
  // same is refused at place 2. A posted 0 does not undo a claim. The lock covers reading and
  // marking, so two claims cannot both find a place free.
  std::lock_guard lock(writerMutex_);
  Writer& w = *writer_;
  Transaction transaction(w.db);
  if (!transaction.begun()) return ClaimOutcome::kStorageError;
  std::vector<std::pair<int64_t, bool>> places;  // pid, claimed
  w.winnersOfWeek.Reset().Bind(1, static_cast<int64_t>(weekKey));
  while (w.winnersOfWeek.Step()) places.emplace_back(w.winnersOfWeek.Int(1), w.winnersOfWeek.Int(2) != 0);
  if (w.winnersOfWeek.failed()) return ClaimOutcome::kStorageError;
  w.winnersOfWeek.Reset();
  if (places.empty()) return ClaimOutcome::kUnknownWeek;
  // The states must match the number of winners, which may be below three: a week with two winners
  // takes two states.
  if (places.size() != postedClaimed.size()) return ClaimOutcome::kWrongCount;

  std::vector<int> toClaim;
  for (size_t i = 0; i < places.size(); ++i) {
    if (!postedClaimed[i] || places[i].second) continue;  // nothing asked, or already claimed for good
    if (askerPid <= 0 || places[i].first != askerPid) return ClaimOutcome::kNotYourPlace;
    toClaim.push_back(static_cast<int>(i + 1));
  }
  if (toClaim.empty()) return ClaimOutcome::kAlreadyClaimed;
  // Reached once the whole post has been checked, so a post that also asks for someone else's
  // place marks nothing.
  for (const int place : toClaim) {
    if (!w.claimPlace.Reset()
             .Bind(1, static_cast<int64_t>(weekKey))
             .Bind(2, static_cast<int64_t>(place))
             .Bind(3, nowSeconds)
             .Run()) {
      return ClaimOutcome::kStorageError;
    }
  }
  return transaction.Commit() ? ClaimOutcome::kClaimed : ClaimOutcome::kStorageError;
}

// ---------------------------------------------------------------------------------------------
// Daily records
// ---------------------------------------------------------------------------------------------

std::optional<DailyOverride> ScoreStore::Override(int dayKey, DailyKind kind) {
  ReaderLease reader = AcquireReader();
  Statement& s = reader->overrideGet;
  // The kind is stored as its number, so renumbering DailyKind would detach the rows already
  // saved.
  s.Reset().Bind(1, static_cast<int64_t>(dayKey)).Bind(2, static_cast<int64_t>(kind));
  std::optional<DailyOverride> result;
  if (s.Step()) result = DailyOverride{s.Text(0), static_cast<int>(s.Int(1))};
  s.Reset();
  return result;
}

int ScoreStore::SetOverride(int dayKey, DailyKind kind, const std::string& record, int64_t nowSeconds) {
  std::lock_guard lock(writerMutex_);
  Statement& s = writer_->overrideSet;
  s.Reset().Bind(1, static_cast<int64_t>(dayKey)).Bind(2, static_cast<int64_t>(kind)).Bind(3, record).Bind(4, nowSeconds);
  // Gives the new revision, or 0 on failure, which cannot be mistaken for a revision because those
  // start at 1. A single statement needs no explicit transaction.
  const int revision = s.Step() ? static_cast<int>(s.Int(0)) : 0;
  const bool failed = s.failed();
  s.Reset();
  return failed ? 0 : revision;
}

bool ScoreStore::ClearOverride(int dayKey, DailyKind kind) {
  std::lock_guard lock(writerMutex_);
  // Succeeds also when there was no record, as deleting nothing is no error. GetDaily then falls
  // back to the rotation for that day.
  return writer_->overrideClear.Reset().Bind(1, static_cast<int64_t>(dayKey)).Bind(2, static_cast<int64_t>(kind)).Run();
}

}  // namespace mz::server
