/*
 * Tests the score store directly on a real database file in a temporary folder, below the service
 * and its forms. Week keys and times are passed in as plain numbers, so no clock is involved. Some
 * tests also open the same file through Database, to see what the store really wrote or to change
 * it without going through the store's own methods.
 */
#include <gtest/gtest.h>

#include <thread>

#include "server/core/schema.h"
#include "server/core/sqlite_db.h"
#include "server_fixture.h"

namespace mz::server {
namespace {

using testing::TempFolder;

StoreOptions Options() {
  StoreOptions options;
  options.readers = 1;
  return options;
}

TEST(ScoreStore, MigratesAFreshFileAndKeepsDataAcrossReopening) {
  TempFolder folder;
  const std::string path = folder.File("scores.db");
  std::string error;
  {
    // The inner block destroys the store at its end, so the data read further down must come from
    // the file and not from memory.
    auto store = ScoreStore::Open(path, Options(), error);
    ASSERT_TRUE(store) << error;
    ScorePost post{"dev-a", "Ann", "Null", "VN", 1200, 800, std::nullopt};
    ASSERT_TRUE(store->SavePost(post, 202507, 1000));
  }
  {
    std::string ignored;
    auto db = Database::Open(path, false, ignored);
    ASSERT_TRUE(db);
    Statement version = db->Prepare("PRAGMA user_version");
    ASSERT_TRUE(version.Step());
    EXPECT_EQ(version.Int(0), SchemaVersion());
    Statement mode = db->Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    // Write-ahead logging is recorded in the database file, so a new connection reports the mode
    // that the store chose.
    EXPECT_EQ(mode.Text(0), "wal");
  }
  auto store = ScoreStore::Open(path, Options(), error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->PlayerCount(), 1);
  EXPECT_EQ(store->PlayerIdOfKey("dev-a"), 1);
  // Ids start at 1, so 0 can stand for an unknown key.
  EXPECT_EQ(store->PlayerIdOfKey("dev-b"), 0);
}

TEST(ScoreStore, RefusesADatabaseOfANewerServer) {
  TempFolder folder;
  const std::string path = folder.File("scores.db");
  std::string error;
  // The returned store is a temporary and is gone after this statement; it is opened only to
  // create a valid file.
  ASSERT_TRUE(ScoreStore::Open(path, Options(), error)) << error;
  {
    auto db = Database::Open(path, false, error);
    // 99 stands for a schema newer than this server knows. Opening must then fail, as it cannot
    // know what such a file holds.
    ASSERT_TRUE(db && db->Execute("PRAGMA user_version = 99"));
  }
  EXPECT_FALSE(ScoreStore::Open(path, Options(), error));
  EXPECT_NE(error.find("newer server"), std::string::npos) << error;
}

TEST(ScoreStore, TheLikeCountIsGuardedByTheSchemaToo) {
  TempFolder folder;
  const std::string path = folder.File("scores.db");
  std::string error;
  auto store = ScoreStore::Open(path, Options(), error);
  ASSERT_TRUE(store) << error;
  ASSERT_TRUE(store->SavePost({"dev-a", "Ann", "Null", "VN", 10, 10, std::nullopt}, 202507, 1000));
  auto db = Database::Open(path, false, error);
  ASSERT_TRUE(db);
  // Plain SQL bypasses the checks in the store's methods, so the refusal has to come from the
  // table's own rules.
  EXPECT_FALSE(db->Execute("UPDATE players SET likes = -1"));
  EXPECT_FALSE(db->Execute("UPDATE players SET score = -5"));
}

TEST(ScoreStore, ConcurrentWritesAllLandThroughGroupCommits) {
  TempFolder folder;
  std::string error;
  StoreOptions options;
  options.readers = 2;
  auto store = ScoreStore::Open(folder.File("scores.db"), options, error);
  ASSERT_TRUE(store) << error;
  // The first player of a fresh file gets id 1, the id that all threads like below.
  ASSERT_TRUE(store->SavePost({"dev-liked", "Liked", "Null", "VN", 10, 10, std::nullopt}, 202507, 1000));
  constexpr int kThreads = 8, kEach = 60;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Thread and loop number make each key unique, so 8 * 60 posts add 480 players to the
        // first one.
        const ScorePost post{"dev-" + std::to_string(t) + "-" + std::to_string(i), "P", "Null", "VN", 100 + i, 50,
                             std::nullopt};
        if (!store->SavePost(post, 202507, 1000)) ++failures;
        if (store->Like(1, true, 1000) != LikeOutcome::kDone) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(store->PlayerCount(), 1 + kThreads * kEach);
  BoardQuery query;
  query.kind = BoardKind::kLeague;
  // The band holds only the score 10, the liked player; the threads post 100 and more.
  query.minScore = 10;
  query.maxScore = 11;
  const auto rows = store->Board(query);
  ASSERT_TRUE(rows && rows->size() == 1);
  EXPECT_EQ((*rows)[0].likes, kThreads * kEach) << "no like lost between groups";
}

TEST(ScoreStore, APostStampedWithAnEarlierWeekNeverReplacesALaterWeeksScore) {
  TempFolder folder;
  std::string error;
  auto store = ScoreStore::Open(folder.File("scores.db"), Options(), error);
  ASSERT_TRUE(store) << error;
  // Two posts that crossed a week end on their way: the later week's arrives first.
  ASSERT_TRUE(store->SavePost({"dev-a", "Ann", "Null", "VN", 900, 40, std::nullopt}, 202508, 2000));
  // The late post succeeds, but its 700 points belong to week 202507 and must not replace the 40
  // of week 202508, although they are more.
  ASSERT_TRUE(store->SavePost({"dev-a", "Ann", "Null", "VN", 900, 700, std::nullopt}, 202507, 1999));
  BoardQuery query;
  query.kind = BoardKind::kWorldWeek;
  query.weekKey = 202508;
  const auto rows = store->Board(query);
  ASSERT_TRUE(rows && rows->size() == 1);
  EXPECT_EQ((*rows)[0].ranked, 40);
}

}  // namespace
}  // namespace mz::server
