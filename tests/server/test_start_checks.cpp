// A database the server cannot write, or one with a damaged page, is refused at start with the
// reason, instead of being served until every post gets 503. Storage errors that do happen while
// serving carry SQLite's own text into the access log's note.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/core/sqlite_db.h"
#include "server_fixture.h"

extern char** environ;

namespace mz::server {
namespace {

using testing::TempFolder;

struct Outcome {
  bool exited = false;  // false: still running after the wait, so it was serving
  int code = -1;
  std::string stderrText;
};

/// Runs the server executable on `db` with `extra` flags and waits up to 20 s for it to stop.
Outcome RunServer(const TempFolder& folder, const std::string& db, std::vector<std::string> extra = {}) {
  const std::string errFile = folder.File("stderr.txt");
  std::vector<std::string> args = {MZ_SERVER_EXECUTABLE, "--db", db, "--port", "0", "--access-log", ""};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  if (rc != 0) return outcome;
  int status = 0;
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      outcome.exited = true;
      break;
    }
    // A server that prints "serving" has accepted the database: no need to wait any longer.
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    if (text.str().find("serving") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!outcome.exited) {
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
  }
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  outcome.stderrText = text.str();
  return outcome;
}

/// A database of a few thousand players, closed, so it is one file.
void MakeDatabase(const std::string& path) {
  std::string error;
  auto store = ScoreStore::Open(path, StoreOptions{}, error);
  ASSERT_TRUE(store) << error;
  std::vector<ScorePost> posts;
  for (int i = 0; i < 3000; ++i) {
    posts.push_back(ScorePost{"dev-" + std::to_string(i), "Runner " + std::to_string(i), "Null", "VN", 1000 + i,
                              500 + i, std::nullopt});
  }
  ASSERT_TRUE(store->BulkInsertForTesting(posts, 202507, testing::At(2025, 2, 12)));
}

/// Overwrites a stretch of every page but the first (the schema stays readable, so the file still
/// opens and only reading its tables fails).
void DamagePages(const std::string& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[100];
  file.read(reinterpret_cast<char*>(header), sizeof header);
  size_t pageSize = static_cast<size_t>(header[16]) << 8 | header[17];
  if (pageSize == 1) pageSize = 65536;
  const size_t size = std::filesystem::file_size(path);
  const std::string junk(64, '\xA5');
  for (size_t page = 1; page * pageSize < size; ++page) {
    file.seekp(static_cast<std::streamoff>(page * pageSize + 8));
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
}

TEST(StartChecks, BadDatabasesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    bool needsNonRoot;  // file modes do not stop root
    void (*spoil)(const TempFolder& folder, const std::string& db);
    const char* reason;
  } cases[] = {
      {"write-protected file", true, [](const TempFolder&, const std::string& db) { chmod(db.c_str(), 0444); },
       "read-only"},
      {"folder without write access", true,
       [](const TempFolder&, const std::string& db) {
         chmod(std::filesystem::path(db).parent_path().c_str(), 0555);
       },
       "database"},
      {"damaged pages", false, [](const TempFolder&, const std::string& db) { DamagePages(db); }, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNonRoot && geteuid() == 0) {
      std::cout << "[ skipped ] " << c.name << ": file modes do not stop root\n";
      continue;
    }
    TempFolder folder;
    std::filesystem::create_directory(folder.File("db"));
    const std::string db = folder.File("db/scores.db");
    MakeDatabase(db);
    c.spoil(folder, db);
    const Outcome outcome = RunServer(folder, db);
    chmod(folder.File("db").c_str(), 0755);  // so the folder can be removed
    EXPECT_TRUE(outcome.exited) << "it served the database: " << outcome.stderrText;
    EXPECT_NE(outcome.code, 0);
    EXPECT_NE(outcome.stderrText.find("cannot open the database"), std::string::npos) << outcome.stderrText;
    EXPECT_NE(outcome.stderrText.find(c.reason), std::string::npos) << outcome.stderrText;
    EXPECT_EQ(outcome.stderrText.find("serving"), std::string::npos) << outcome.stderrText;
  }
}

TEST(StartChecks, ASoundDatabaseIsServedWithOrWithoutTheIntegrityCheck) {
  TempFolder folder;
  const std::string db = folder.File("scores.db");
  MakeDatabase(db);
  for (const auto& flags : {std::vector<std::string>{}, std::vector<std::string>{"--skip-integrity-check"}}) {
    const Outcome outcome = RunServer(folder, db, flags);
    EXPECT_FALSE(outcome.exited) << outcome.stderrText;
    EXPECT_NE(outcome.stderrText.find("serving"), std::string::npos) << outcome.stderrText;
  }
}

TEST(StartChecks, AConnectionThatCanOnlyReadIsRefused) {
  // Holds for root as well: SQLite itself refuses to write through a read-only connection.
  TempFolder folder;
  const std::string db = folder.File("scores.db");
  MakeDatabase(db);
  std::string error;
  auto readOnly = Database::OpenReadOnly(db, error);
  ASSERT_TRUE(readOnly) << error;
  EXPECT_FALSE(CheckWritable(*readOnly, 1, error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  auto writable = Database::Open(db, false, error);
  ASSERT_TRUE(writable) << error;
  EXPECT_TRUE(CheckWritable(*writable, 1, error)) << error;
  EXPECT_TRUE(CheckIntegrity(*writable, error)) << error;
}

TEST(StartChecks, StorageErrorsWhileServingCarrySqlitesText) {
  TempFolder folder;
  const std::string db = folder.File("scores.db");
  MakeDatabase(db);
  DamagePages(db);
  std::string error;
  StoreOptions options;  // no start checks: the damage is met while serving
  options.readers = 1;
  auto store = ScoreStore::Open(db, options, error);
  ASSERT_TRUE(store) << error;
  ManualClock clock(testing::At(2025, 2, 12));
  ScoreService service(*store, clock, DailyRotation::BuiltIn(), ServiceOptions{100, {}, RateLimit{0, 0}, RateLimit{0, 0}});
  const Reply reply = service.Handle(
      Endpoint::kGetScore, Form{{"table", "useKorvala"}, {"limit", "15"}, {"order", "ScoreWeek"}}, "10.0.0.1");
  EXPECT_EQ(reply.status, 503);
  EXPECT_NE(reply.body, "Done");
  EXPECT_NE(reply.note.find("storage error: "), std::string::npos) << reply.note;
  EXPECT_NE(reply.note.find("malformed"), std::string::npos) << reply.note;
}

}  // namespace
}  // namespace mz::server
