#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    PreferenceStore::SetReporter([this](const std::string& line) { reports_.push_back(line); });
  }
  void TearDown() override {
    PreferenceStore::Close();
    PreferenceStore::SetReporter(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::string path_;
  std::vector<std::string> reports_;  // what the store said, one line per event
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
  // A text that is no integer, or a missing key, gives the default; a number reads as its text.
  EXPECT_EQ(s.GetInt("name", 5), 5);
  EXPECT_EQ(s.GetString("coins", "x"), "1234");
  EXPECT_EQ(s.GetInt("missing", 9), 9);
  EXPECT_FALSE(s.HasKey("missing"));
  // Setting a key again replaces value and kind.
  s.SetInt("name", 3);
  EXPECT_EQ(s.GetInt("name"), 3);
  s.SetString("coins", "x");
  EXPECT_EQ(s.GetInt("coins", 8), 8);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(PrefsTest, NumbersAndNumericTextsReadAlike) {
  // A key that holds a number reads the same whether a tool wrote it as a JSON number or as text.
  struct Case {
    const char* stored;  // the JSON of the value in the file
    int32_t asInt;       // GetInt with the default -99
    const char* asText;  // GetString with the default "dflt"
  };
  const Case cases[] = {
      {"250", 250, "250"},       {"\"250\"", 250, "250"},     {"-7", -7, "-7"},
      {"\"-7\"", -7, "-7"},      {"5577.0", 5577, "5577"},    {"2147483647", INT32_MAX, "2147483647"},
      {"\"\"", -99, ""},         {"\" 5\"", -99, " 5"},       {"\"5x\"", -99, "5x"},
      {"\"1.5\"", -99, "1.5"},   {"\"99999999999\"", -99, "99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    WriteText(path_, std::string("{\"format\": 1, \"values\": {\"SaveScore\": ") + c.stored + "}}");
    PreferenceStore& s = PreferenceStore::Open(path_);
    EXPECT_EQ(s.openResult(), PreferenceStore::OpenResult::kRead);
    EXPECT_EQ(s.GetInt("SaveScore", -99), c.asInt);
    EXPECT_EQ(s.GetString("SaveScore", "dflt"), c.asText);
  }
  EXPECT_TRUE(reports_.empty());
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

TEST_F(PrefsTest, ValueOfAnUnknownKindFallsBackForItsKeyOnly) {
  // One odd value must not cost the player the rest of the profile: its key reads as absent, the
  // others read, the file stays where it is, and the odd value goes back to disk unchanged until
  // the game writes that key.
  for (const char* odd : {"1.5", "null", "[5577]", "1099511627776", "-1099511627776", "true", "{\"a\": 1}"}) {
    SCOPED_TRACE(odd);
    reports_.clear();
    WriteText(path_, std::string("{\"format\": 1, \"values\": {\"SaveCoin\": \"12345\", \"SaveScore\": ") + odd +
                         ", \"SaveTotalUseGame\": 4}}");
    PreferenceStore& s = PreferenceStore::Open(path_);
    EXPECT_EQ(s.openResult(), PreferenceStore::OpenResult::kRead);
    EXPECT_EQ(s.GetString("SaveCoin"), "12345");
    EXPECT_EQ(s.GetInt("SaveTotalUseGame"), 4);
    EXPECT_TRUE(s.HasKey("SaveScore"));
    EXPECT_EQ(s.GetString("SaveScore", "dflt"), "dflt");
    EXPECT_EQ(s.GetInt("SaveScore", -1), -1);
    EXPECT_FALSE(fs::exists(path_ + ".bad"));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("SaveScore"), std::string::npos) << reports_[0];

    s.SetInt("SaveTotalUseGame", 5);
    ASSERT_TRUE(s.Save());
    auto back = nlohmann::json::parse(ReadText(path_));
    EXPECT_EQ(back["values"]["SaveScore"], nlohmann::json::parse(odd));
    EXPECT_EQ(back["values"]["SaveTotalUseGame"], 5);

    s.SetString("SaveScore", "100");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(PreferenceStore::Open(path_).GetString("SaveScore"), "100");
  }
}

TEST_F(PrefsTest, FileThatIsNoStoreIsKeptAsideAndSaid) {
  const std::string cases[] = {
      std::string("\x00\x01\x02\xff garbage", 12),
      "{\"format\": 1, \"values\": {\"coins\": 12",  // cut off
      "",                                          // empty file
      "[1, 2, 3]",
      "{\"format\": 1}",
      "{\"format\": 1, \"values\": [1]}",
  };
  for (const std::string& garbage : cases) {
    SCOPED_TRACE(garbage);
    fs::remove(path_ + ".bad");
    reports_.clear();
    WriteText(path_, garbage);
    PreferenceStore& s = PreferenceStore::Open(path_);
    EXPECT_TRUE(s.values().empty());
    EXPECT_TRUE(s.recoveredFromBadFile());
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(ReadText(path_ + ".bad"), garbage);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find(path_ + ".bad"), std::string::npos) << reports_[0];
    // The store goes on working from defaults.
    s.SetInt("coins", 3);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(PreferenceStore::Open(path_).GetInt("coins"), 3);
  }
}

TEST_F(PrefsTest, LastFewFilesSetAsideAreKeptNumbered) {
  // Seven garbled launches in a row: the newest is prefs.json.bad, the four before it .bad.1 to
  // .bad.4, the two oldest are gone.
  for (int launch = 1; launch <= 7; ++launch) {
    WriteText(path_, "garbled launch " + std::to_string(launch));
    ASSERT_TRUE(PreferenceStore::Open(path_).recoveredFromBadFile());
  }
  EXPECT_EQ(ReadText(path_ + ".bad"), "garbled launch 7");
  for (int i = 1; i < PreferenceStore::kKeptBadFiles; ++i)
    EXPECT_EQ(ReadText(path_ + ".bad." + std::to_string(i)), "garbled launch " + std::to_string(7 - i));
  EXPECT_FALSE(fs::exists(path_ + ".bad." + std::to_string(PreferenceStore::kKeptBadFiles)));
  EXPECT_EQ(reports_.size(), 7u);
}

TEST_F(PrefsTest, MissingFileIsAnEmptyStoreNotARecovery) {
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_TRUE(s.values().empty());
  EXPECT_FALSE(s.recoveredFromBadFile());
  EXPECT_FALSE(fs::exists(path_ + ".bad"));
}

TEST_F(PrefsTest, FileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
  // A folder where the file should be: the open works, the read does not. Permission trouble
  // (below) and I/O errors take the same path.
  fs::create_directory(path_);
  WriteText(fs::path(path_) / "inside", "kept");
  PreferenceStore& s = PreferenceStore::Open(path_);
  EXPECT_EQ(s.openResult(), PreferenceStore::OpenResult::kUnreadable);
  EXPECT_EQ(s.trouble(), PreferenceStore::Trouble::kSavingOff);
  EXPECT_FALSE(s.recoveredFromBadFile());
  s.SetInt("coins", 3);
  EXPECT_EQ(s.GetInt("coins"), 3) << "the game plays on in memory";
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(fs::is_directory(path_));
  EXPECT_EQ(ReadText(fs::path(path_) / "inside"), "kept");
  EXPECT_FALSE(fs::exists(path_ + ".bad"));
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  ASSERT_EQ(reports_.size(), 1u) << "said once at the open, not at every save";
  EXPECT_NE(reports_[0].find("cannot read " + path_), std::string::npos) << reports_[0];
}

TEST_F(PrefsTest, FileWithoutReadPermissionIsLeftAlone) {
  // Root reads anything, so as root the check runs in a child that has given up root.
  const std::string intact = "{\"format\": 1, \"values\": {\"coins\": 42}}\n";
  WriteText(path_, intact);
  ASSERT_EQ(chmod(path_.c_str(), 0), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    PreferenceStore::SetReporter([](const std::string&) {});
    PreferenceStore& s = PreferenceStore::Open(path_);
    if (s.openResult() != PreferenceStore::OpenResult::kUnreadable) _exit(11);
    s.SetInt("coins", 1);
    if (s.Save()) _exit(12);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot give up root here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11: read as something else, 12: saved over it";
  ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
  EXPECT_EQ(ReadText(path_), intact);
  EXPECT_FALSE(fs::exists(path_ + ".bad"));
}

TEST_F(PrefsTest, RefusedSaveKeepsTheOldFileIsSaidOnceAndIsTriedAgain) {
  // Root ignores permission bits, so the refusals come from the file system itself: a folder where
  // the temporary file has to go, and a full disk (the temporary file leads to /dev/full).
  struct Case {
    const char* name;
    std::function<void()> block;
    const char* reason;
  };
  const std::string tmp = path_ + ".tmp";
  const Case cases[] = {
      {"folder in the way", [&] { fs::create_directory(tmp); }, "Is a directory"},
      {"full disk", [&] { fs::create_symlink("/dev/full", tmp); }, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.clear();
    PreferenceStore& s = PreferenceStore::Open(path_);
    s.SetInt("coins", 10);
    ASSERT_TRUE(s.Save());
    const std::string before = ReadText(path_);

    c.block();
    s.SetInt("coins", 20);
    s.SetString("name", "new");
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.trouble(), PreferenceStore::Trouble::kSaveFailed);
    EXPECT_EQ(ReadText(path_), before);
    EXPECT_EQ(s.GetInt("coins"), 20);
    EXPECT_EQ(s.GetString("name"), "new");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find(c.reason), std::string::npos) << reports_[0];
    if (fs::is_directory(tmp)) {
      EXPECT_FALSE(s.Save()) << "still refused";
    }
    EXPECT_EQ(reports_.size(), 1u) << "a refusal is said once, not at every save";

    // Once the disk takes writes again, the next save carries everything kept in memory.
    fs::remove(tmp);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.trouble(), PreferenceStore::Trouble::kNone);
    EXPECT_EQ(reports_.size(), 2u) << "and the recovery once";
    PreferenceStore::Close();
    PreferenceStore& back = PreferenceStore::Open(path_);
    EXPECT_EQ(back.GetInt("coins"), 20);
    EXPECT_EQ(back.GetString("name"), "new");
    PreferenceStore::Close();
    fs::remove(path_);
  }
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
