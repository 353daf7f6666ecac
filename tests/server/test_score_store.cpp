#include <gtest/gtest.h>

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
    EXPECT_EQ(mode.Text(0), "wal");
  }
  auto store = ScoreStore::Open(path, Options(), error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->PlayerCount(), 1);
  EXPECT_EQ(store->PlayerIdOfKey("dev-a"), 1);
  EXPECT_EQ(store->PlayerIdOfKey("dev-b"), 0);
}

TEST(ScoreStore, RefusesADatabaseOfANewerServer) {
  TempFolder folder;
  const std::string path = folder.File("scores.db");
  std::string error;
  ASSERT_TRUE(ScoreStore::Open(path, Options(), error)) << error;
  {
    auto db = Database::Open(path, false, error);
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
  EXPECT_FALSE(db->Execute("UPDATE players SET likes = -1"));
  EXPECT_FALSE(db->Execute("UPDATE players SET score = -5"));
}

}  // namespace
}  // namespace mz::server
