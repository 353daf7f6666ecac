// The game executable started as a player or a script starts it: flags that must stop it before
// anything runs, output it must not report as written when the disk refused it, and the saved data
// of a data folder that meets an ordinary fault (left intact, and said on stderr).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

struct Outcome {
  int exitCode = -1;  // -1: did not exit normally; 126: could not become the other user
  std::string err;    // what it wrote on stderr
};

/// Runs the game with `args`, as the user `uid` when given (this process must be root then).
Outcome RunGame(const std::vector<std::string>& args, const fs::path& errFile, uid_t uid = static_cast<uid_t>(-1)) {
  pid_t pid = fork();
  if (pid == 0) {
    int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || dup2(fd, 2) < 0) _exit(125);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 1);
    if (uid != static_cast<uid_t>(-1) && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(MZ_GAME_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(MZ_GAME_EXE, argv.data());
    _exit(127);
  }
  Outcome out;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
  out.err = ReadText(errFile);
  return out;
}

class GameProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Make("mz-app")); }
  fs::path Dir() const { return dir_.path(); }
  fs::path Data() const { return Dir() / "data"; }
  fs::path Prefs() const { return Data() / "prefs.json"; }
  Outcome Run(std::vector<std::string> args, uid_t uid = static_cast<uid_t>(-1)) {
    return RunGame(args, Dir() / "stderr.txt", uid);
  }
  /// Headless frames up to the loading scene, which counts the launch; the store is saved at exit.
  Outcome Play(uid_t uid = static_cast<uid_t>(-1)) {
    return Run({"--headless", "--frames", "100", "--data-dir", Data().string()}, uid);
  }
  /// The user to run as for permission faults: ourselves, or nobody when we are root (root reads
  /// and writes anything). False when that user cannot run the game from here.
  bool PermissionUser(uid_t* uid) {
    if (geteuid() != 0) {
      *uid = static_cast<uid_t>(-1);
      return true;
    }
    *uid = kNobody;
    fs::permissions(Dir(), fs::perms::all);
    return Run({"--check-args"}, kNobody).exitCode == 0;
  }

  mztest::TempDir dir_;
};

TEST_F(GameProcessTest, BadFlagsStopItBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* said;  // part of stderr
  };
  const std::string data = Data().string();
  const Case cases[] = {
      {{"--data-dir", ""}, false, "must not be empty"},
      {{"--check-args", "--bogus-flag"}, false, "--bogus-flag"},
      {{"--check-args", "--frames", "-2"}, false, "--frames"},
      {{"--check-args", "--headless", "--frames", "3", "--data-dir", data}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Outcome out = Run(c.args);
    EXPECT_EQ(out.exitCode == 0, c.ok) << out.exitCode << " " << out.err;
    EXPECT_NE(out.err.find(c.said), std::string::npos) << out.err;
    EXPECT_FALSE(fs::exists(Data())) << "a flag check touches nothing";
  }
}

TEST_F(GameProcessTest, ScreenshotOntoAFullDiskFails) {
  Outcome out = Run({"--headless", "--frames", "2", "--data-dir", Data().string(), "--screenshot", "/dev/full"});
  EXPECT_NE(out.exitCode, 0);
  EXPECT_NE(out.err.find("cannot write /dev/full"), std::string::npos) << out.err;
}

TEST_F(GameProcessTest, ProfileThatCannotBeReadIsLeftAsItIs) {
  // A folder in place of the file: the open works, the read fails, as with an I/O error.
  fs::create_directories(Prefs());
  Outcome out = Play();
  EXPECT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.err.find("cannot read " + Prefs().string()), std::string::npos) << out.err;
  EXPECT_TRUE(fs::is_directory(Prefs()));
  EXPECT_FALSE(fs::exists(Prefs().string() + ".bad"));

  // A file the player may not read: never renamed, never written over.
  fs::remove(Prefs());
  uid_t uid;
  if (!PermissionUser(&uid)) GTEST_SKIP() << "the game cannot run as another user here";
  const std::string intact = "{\"format\": 1, \"values\": {\"SaveTotalUseGame\": 41}}\n";
  WriteText(Prefs(), intact);
  fs::permissions(Data(), fs::perms::all);
  fs::permissions(Prefs(), fs::perms::none);
  out = Play(uid);
  EXPECT_EQ(out.exitCode, 0) << out.err;
  EXPECT_NE(out.err.find("Permission denied"), std::string::npos) << out.err;
  EXPECT_EQ(ReadText(Prefs()), intact);
  EXPECT_FALSE(fs::exists(Prefs().string() + ".bad"));
}

TEST_F(GameProcessTest, ReadOnlyDataFolderKeepsTheOldFileAndSaysItOnce) {
  uid_t uid;
  if (!PermissionUser(&uid)) GTEST_SKIP() << "the game cannot run as another user here";
  fs::create_directories(Data());
  fs::permissions(Data(), fs::perms::all);
  ASSERT_EQ(Play(uid).exitCode, 0);
  const std::string before = ReadText(Prefs());
  ASSERT_NE(before.find("SaveTotalUseGame"), std::string::npos);
  fs::permissions(Data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  Outcome out = Play(uid);
  fs::permissions(Data(), fs::perms::all);
  EXPECT_EQ(out.exitCode, 0) << out.err;
  size_t first = out.err.find("cannot save " + Prefs().string());
  EXPECT_NE(first, std::string::npos) << out.err;
  EXPECT_EQ(out.err.find("cannot save", first + 1), std::string::npos) << "said once:\n" << out.err;
  EXPECT_EQ(ReadText(Prefs()), before);
}

TEST_F(GameProcessTest, GarbledProfilesAreKeptAsideNumberedAndSaid) {
  fs::create_directories(Data());
  for (const char* garbage : {"first garbled", "second garbled"}) {
    WriteText(Prefs(), garbage);
    Outcome out = Play();
    EXPECT_EQ(out.exitCode, 0) << out.err;
    EXPECT_NE(out.err.find("kept it as " + Prefs().string() + ".bad"), std::string::npos) << out.err;
  }
  EXPECT_EQ(ReadText(Prefs().string() + ".bad"), "second garbled");
  EXPECT_EQ(ReadText(Prefs().string() + ".bad.1"), "first garbled");
  EXPECT_NE(ReadText(Prefs()).find("SaveTotalUseGame"), std::string::npos) << "and the game saved anew";
}

}  // namespace
