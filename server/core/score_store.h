#pragma once
// Storage of the score server in one SQLite file (WAL): players and their best scores, likes, the
// weekly winners and the operator's daily records. One connection writes, a pool of read-only
// connections serves the lists, so list reads never wait for a post.
//
// Posts and likes are committed in groups: the writes that arrive while one commit is on its way to
// the disk go together in the next transaction, so a storm of posts costs one disk flush per group
// instead of one per post, and every write still returns only once it is durable.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/core/sqlite_db.h"

namespace mz::server {

/// A checked score post; the week and special-mode fields tell the two kinds of post apart.
struct ScorePost {
  std::string key;  // device id
  std::string name;
  std::string avatar;
  std::string country;
  int64_t score = 0;
  std::optional<int64_t> scoreWeek;  // a normal post
  std::optional<int64_t> scoreDoge;  // a special-mode post
};

/// One list row before it is written as text.
struct BoardRow {
  std::string name;
  std::string avatar;
  int64_t score = 0;   // all-time best
  int64_t ranked = 0;  // the score the list is ordered by
  int64_t pid = 0;
  int64_t likes = 0;
  std::string country;
};

enum class BoardKind { kWorldWeek, kCountryWeek, kLeague, kSpecial };

struct BoardQuery {
  BoardKind kind = BoardKind::kWorldWeek;
  int weekKey = 0;                  // week lists
  std::string country;              // country list
  int64_t minScore = 0;             // league: minScore <= score < maxScore
  std::optional<int64_t> maxScore;  // league; none for the open top band
  int limit = 15;
};

/// The winners of one closed week, first place first.
struct WeeklyWinners {
  int weekKey = 0;
  std::vector<int64_t> ids;
  std::vector<bool> claimed;
};

enum class LikeOutcome { kDone, kUnknownPlayer, kStorageError };

enum class ClaimOutcome {
  kClaimed,          // at least one of the asker's own places went from unclaimed to claimed
  kAlreadyClaimed,   // the post changes nothing
  kNotYourPlace,     // it would claim a place of someone else: refused, nothing stored
  kWrongCount,       // not one state per winner
  kUnknownWeek,
  kStorageError,
};

struct DailyOverride {
  std::string record;  // the fields after the first two; "" = no record that day
  int revision = 0;    // 1 for the first setting of that day, +1 for each change
};

enum class DailyKind { kMission = 0, kChallenge = 1 };

struct StoreOptions {
  bool fullSync = true;  // fsync each commit: an answered post survives a power cut, not only a crash
  int readers = 0;       // read connections; 0 = one per hardware thread (at least 4)
  // Checks before serving, so a database that cannot take a post is refused at start instead of
  // answering every post with 503: a committed write (the time of the start in server_state), and
  // SQLite's quick check of every page (seconds on a file of millions of players).
  bool checkWritable = false;
  int64_t nowSeconds = 0;  // the start time the write check records
  bool checkIntegrity = false;
};

/// Refuses a connection that cannot commit a write (a write-protected file, a folder where the
/// write-ahead log cannot be made, a connection opened for reading only): true once a write of
/// the start time is committed; false with SQLite's reason in `error`.
bool CheckWritable(Database& db, int64_t nowSeconds, std::string& error);
/// SQLite's quick check of every page and index; false with its first findings in `error`.
bool CheckIntegrity(Database& db, std::string& error);

class ScoreStore {
 public:
  /// Opens or creates the database file and migrates it; null with `error` set on failure.
  static std::unique_ptr<ScoreStore> Open(const std::string& path, const StoreOptions& options,
                                          std::string& error);
  ~ScoreStore();
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  /// Creates or updates the player of `post.key`: best scores kept, name, avatar and country replaced.
  /// A weekly score from an earlier week is replaced by this week's. Durable once it returns true.
  bool SavePost(const ScorePost& post, int weekKey, int64_t nowSeconds);
  /// Adds or removes one like; the count never goes below 0.
  LikeOutcome Like(int64_t pid, bool add, int64_t nowSeconds);
  /// The rows of a list, best first; nullopt on a storage error.
  std::optional<std::vector<BoardRow>> Board(const BoardQuery& query);
  /// The server's id of a device; 0 when the device never posted; nullopt on a storage error.
  std::optional<int64_t> PlayerIdOfKey(const std::string& key);
  int64_t PlayerCount();

  /// Closes every week before `currentWeekKey` that is still open: the open week's top three by weekly
  /// score (players above 0) become its winners. Cheap when nothing is due. False on a storage error.
  bool CloseWeeksBefore(int currentWeekKey, int64_t nowSeconds);
  /// The winners of the most recently closed week that had any; nullopt when there is none.
  std::optional<WeeklyWinners> LastWinners();
  /// Marks the asker's places as claimed where `postedClaimed` turns them from unclaimed to claimed.
  /// Places already claimed stay claimed whatever is posted.
  ClaimOutcome Claim(int weekKey, int64_t askerPid, const std::vector<bool>& postedClaimed, int64_t nowSeconds);

  /// The operator's record of a day, if any.
  std::optional<DailyOverride> Override(int dayKey, DailyKind kind);
  /// Sets the operator's record of a day ("" = no record); returns its new revision, 0 on failure.
  int SetOverride(int dayKey, DailyKind kind, const std::string& record, int64_t nowSeconds);
  /// Removes the operator's record, so the built-in rotation applies again; false on a storage error.
  bool ClearOverride(int dayKey, DailyKind kind);

  /// Counts the writes that may change a list: read it before a list read, and a reply made from that
  /// read stays true for as long as the count has not moved. Moves after the commit, before the
  /// write is answered.
  uint64_t WriteGeneration() const { return writeGeneration_.load(std::memory_order_acquire); }

  /// Writes many rows in one transaction; for benchmark set-up and tests only.
  bool BulkInsertForTesting(const std::vector<ScorePost>& posts, int weekKey, int64_t nowSeconds);

 private:
  struct Writer;
  struct Reader;
  class ReaderLease;
  struct PendingWrite {
    const std::function<bool(Writer&)>* run;
    bool done = false;
    bool ok = false;
    std::string error;  // SQLite's text when it failed
  };

  ScoreStore() = default;
  ReaderLease AcquireReader();
  void ReleaseReader(std::unique_ptr<Reader> reader);
  bool CloseOpenWeekLocked(int currentWeekKey, int64_t nowSeconds);
  /// Runs one single-statement write in the next group commit; true once it is committed.
  bool WriteInGroup(const std::function<bool(Writer&)>& run);
  void CommitGroup(const std::vector<PendingWrite*>& group);
  void CheckpointLoop();

  std::mutex writerMutex_;
  std::unique_ptr<Writer> writer_;
  std::mutex readersMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::atomic<int> checkedWeekKey_{0};  // the week CloseWeeksBefore last found nothing to do for
  std::atomic<uint64_t> writeGeneration_{0};
  void WriteDone() { writeGeneration_.fetch_add(1, std::memory_order_release); }

  std::mutex groupMutex_;  // guards nextGroup_ and groupLeader_
  std::condition_variable groupCommitted_;
  std::vector<PendingWrite*> nextGroup_;
  bool groupLeader_ = false;  // a thread is committing a group; the others wait for it

  Database checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopCheckpoints_ = false;
  std::thread checkpointThread_;
};

}  // namespace mz::server
