#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace mz {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << s;
}

// A fresh folder per test, removed afterwards; the process store is closed around each test.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "mz-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    path_ = (dir_ / "prefs.json").string();
    PreferenceStore::Close();
  }
  void TearDown() override {
    PreferenceStore::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::string path_;
};

TEST_F(PrefsTest, StringsAndIntegersRoundTripThroughTheFile) {
  const std::string odd = "quote \" backslash \\ newline \n tab \t nul-free \xc3\xa9\xe2\x82\xac";
  {
    PreferenceStore& s = PreferenceStore::Open(path_);
    EXPECT_TRUE(s.values().empty());
    s.SetString("name", "Zev");
    s.SetString("empty", "");
    s.SetString("odd", odd);
    s.SetInt("coins", 1234);
    s.SetInt("min", INT32_MIN);
    s.SetInt("max", INT32_MAX);
    s.SetInt("neg", -7);
    ASSERT_TRUE(s.Save());
  }
  PreferenceStore::Close();
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_FALSE(s.recoveredFromBadFile());
  EXPECT_EQ(s.GetString("name"), "Zev");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "default"), "");
  EXPECT_EQ(s.GetString("odd"), odd);
  EXPECT_EQ(s.GetInt("coins"), 1234);
  EXPECT_EQ(s.GetInt("min"), INT32_MIN);
  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetInt("neg"), -7);
  // A value of the other kind, or a missing key, gives the default.
  EXPECT_EQ(s.GetInt("name", 5), 5);
  EXPECT_EQ(s.GetString("coins", "x"), "x");
  EXPECT_EQ(s.GetInt("missing", 9), 9);
  EXPECT_FALSE(s.HasKey("missing"));
  // Setting a key again replaces value and kind.
  s.SetInt("name", 3);
  EXPECT_EQ(s.GetInt("name"), 3);
  EXPECT_EQ(s.GetString("name", "gone"), "gone");
}

TEST_F(PrefsTest, DeleteOneAndDeleteAllPersist) {
  {
    PreferenceStore& s = PreferenceStore::Open(path_);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "three");
    s.DeleteKey("b");
    s.DeleteKey("never-there");
    ASSERT_TRUE(s.Save());
  }
  {
    PreferenceStore& s = PreferenceStore::Open(path_);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetString("c"), "three");
    s.DeleteAll();
    EXPECT_TRUE(s.values().empty());
    ASSERT_TRUE(s.Save());
  }
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_TRUE(s.values().empty());
  EXPECT_FALSE(s.recoveredFromBadFile());
}

TEST_F(PrefsTest, UnsavedChangesDoNotReachTheFile) {
  {
    PreferenceStore& s = PreferenceStore::Open(path_);
    s.SetInt("kept", 1);
    ASSERT_TRUE(s.Save());
    s.SetInt("lost", 2);
  }
  PreferenceStore::Close();
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_EQ(s.GetInt("kept"), 1);
  EXPECT_FALSE(s.HasKey("lost"));
}

TEST_F(PrefsTest, InvalidUtf8InAValueSavesWithoutThrowing) {
  // Names and texts can come from a server reply; bad bytes must not take the game down at save.
  PreferenceStore& s = PreferenceStore::Open(path_);
  s.SetString("name", std::string("ab\xff\xfe" "cd"));
  s.SetString(std::string("key\xc3"), "v");
  s.SetInt("coins", 5);
  bool saved = false;
  EXPECT_NO_THROW(saved = s.Save());
  EXPECT_TRUE(saved);
  PreferenceStore::Close();
  PreferenceStore& back = PreferenceStore::Open(path_);
  EXPECT_FALSE(back.recoveredFromBadFile());
  EXPECT_EQ(back.GetInt("coins"), 5);
  std::string name = back.GetString("name");
  ASSERT_GE(name.size(), 4u);
  EXPECT_EQ(name.substr(0, 2), "ab");
  EXPECT_EQ(name.substr(name.size() - 2), "cd");
  EXPECT_NO_THROW(back.ToJson());
}

TEST_F(PrefsTest, GarbledFileReadsAsEmptyAndIsKeptAside) {
  const std::string cases[] = {
      std::string("\x00\x01\x02\xff garbage", 12),
      "{\"format\": 1, \"values\": {\"coins\": 12",  // cut off
      "",                                          // empty file
      "[1, 2, 3]",
      "{\"format\": 1}",
      "{\"format\": 1, \"values\": {\"coins\": 1.5}}",
      "{\"format\": 1, \"values\": {\"coins\": 99999999999}}",
      "{\"format\": 1, \"values\": {\"nested\": {\"a\": 1}}}",
  };
  for (const std::string& garbage : cases) {
    SCOPED_TRACE(garbage);
    fs::remove(path_ + ".bad");
    WriteText(path_, garbage);
    PreferenceStore& s = PreferenceStore::Open(path_);
    EXPECT_TRUE(s.values().empty());
    EXPECT_TRUE(s.recoveredFromBadFile());
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(ReadText(path_ + ".bad"), garbage);
    // The store goes on working from defaults.
    s.SetInt("coins", 3);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(PreferenceStore::Open(path_).GetInt("coins"), 3);
  }
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreNotARecovery) {
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_TRUE(s.values().empty());
  EXPECT_FALSE(s.recoveredFromBadFile());
  EXPECT_FALSE(fs::exists(path_ + ".bad"));
}

TEST_F(PrefsTest, RefusedWriteKeepsTheOldFileAndTheValuesInMemory) {
  // Root ignores permission bits, so the refusal comes from the file system's shape: a folder sits
  // where the temporary file has to go.
  PreferenceStore& s = PreferenceStore::Open(path_);
  s.SetInt("coins", 10);
  ASSERT_TRUE(s.Save());
  const std::string before = ReadText(path_);
  fs::create_directory(path_ + ".tmp");

  s.SetInt("coins", 20);
  s.SetString("name", "new");
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(ReadText(path_), before);
  EXPECT_EQ(s.GetInt("coins"), 20);
  EXPECT_EQ(s.GetString("name"), "new");

  // Once the disk takes writes again, the next save carries everything kept in memory.
  fs::remove(path_ + ".tmp");
  EXPECT_TRUE(s.Save());
  PreferenceStore::Close();
  PreferenceStore& back = PreferenceStore::Open(path_);
  EXPECT_EQ(back.GetInt("coins"), 20);
  EXPECT_EQ(back.GetString("name"), "new");
}

TEST_F(PrefsTest, StoreUnderAPlainFileFailsToSaveAndKeepsValues) {
  WriteText(dir_ / "blocker", "a file where the store's folder should be");
  const std::string path = (dir_ / "blocker" / "prefs.json").string();
  PreferenceStore& s = PreferenceStore::Open(path);
  EXPECT_FALSE(s.recoveredFromBadFile());
  s.SetString("name", "Zev");
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.GetString("name"), "Zev");
  EXPECT_EQ(ReadText(dir_ / "blocker"), "a file where the store's folder should be");
}

// A writer killed at a random point of a save loop leaves a file that reads back whole: every key of
// one generation, never a mix of two, never a torn or missing file.
TEST_F(PrefsTest, WriterKilledWhileSavingLeavesAWholeStore) {
  constexpr int kKeys = 16;
  constexpr int kRounds = 30;
  constexpr size_t kBlob = 64 * 1024;  // large enough that a write is caught half way
  auto fill = [&](PreferenceStore& s, int gen) {
    s.SetInt("gen", gen);
    for (int k = 0; k < kKeys; ++k) s.SetInt("k" + std::to_string(k), gen * 100 + k);
    s.SetString("blob", std::string(kBlob, static_cast<char>('a' + gen % 26)));
  };
  auto check = [&](int minGen) -> int {
    bool missing = true;
    auto values = PreferenceStore::ReadFile(path_, &missing);
    EXPECT_FALSE(missing);
    if (!values) {
      ADD_FAILURE() << "store unreadable after a kill";
      return -1;
    }
    PreferenceStore s("");
    for (auto& [k, v] : *values)
      if (auto* i = std::get_if<int32_t>(&v))
        s.SetInt(k, *i);
      else
        s.SetString(k, std::get<std::string>(v));
    int gen = s.GetInt("gen", -1);
    EXPECT_GE(gen, minGen);
    for (int k = 0; k < kKeys; ++k) EXPECT_EQ(s.GetInt("k" + std::to_string(k), -1), gen * 100 + k) << k;
    EXPECT_EQ(s.GetString("blob"), std::string(kBlob, static_cast<char>('a' + gen % 26)));
    return gen;
  };

  {
    PreferenceStore s(path_);
    fill(s, 0);
    ASSERT_TRUE(s.Save());
  }
  std::mt19937 rng(20240229);
  int gen = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      auto values = PreferenceStore::ReadFile(path_, nullptr);
      int g = 0;
      if (values)
        if (auto* i = std::get_if<int32_t>(&values->at("gen"))) g = *i;
      PreferenceStore s(path_);
      for (int n = 0; n < 100000; ++n) {
        fill(s, ++g);
        if (!s.Save()) _exit(2);
        if (n == 0) {
          char byte = 1;
          if (write(ready[1], &byte, 1) != 1) _exit(3);
        }
      }
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    // Wait for one finished save so every round moves the store on, then kill at a random moment.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(rng));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended before the kill, status " << status;
    int now = check(gen + 1);
    ASSERT_GE(now, gen + 1) << "round " << round;
    gen = now;
  }
  // A leftover temporary file from a kill does not stop the next open and save.
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_FALSE(s.recoveredFromBadFile());
  EXPECT_EQ(s.GetInt("gen"), gen);
  s.SetInt("gen", gen + 1);
  EXPECT_TRUE(s.Save());
}

}  // namespace
}  // namespace mz
