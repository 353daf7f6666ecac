// Where the game finds its content: beside the executable, in an installed or copied tree, or where
// the --content-dir flag or MZ_CONTENT_DIR says; and without any, a clear message and a non-zero
// exit rather than a crash.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string SourceContent() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  return std::string(src && *src ? src : MZ_SOURCE_DIR_BUILT_IN) + "/content";
}

struct Exit {
  int code = -1;
  std::string err;
};

/// Runs `exe` headless for long enough to reach the main scene, with `args` and the environment
/// of this test plus `env` ("NAME=value"; "NAME=" removes NAME).
Exit RunGame(const std::string& exe, std::vector<std::string> args, const std::vector<std::string>& env,
             const std::string& scratch) {
  std::vector<std::string> argv = {exe, "--headless", "--frames", "400", "--data-dir", scratch + "/data"};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string errFile = scratch + "/stderr.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) {
      const size_t eq = e.find('=');
      if (eq + 1 == e.size()) unsetenv(e.substr(0, eq).c_str());
      else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    if (!freopen(errFile.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
    std::vector<char*> v;
    for (std::string& a : argv) v.push_back(a.data());
    v.push_back(nullptr);
    execv(v[0], v.data());
    _exit(127);
  }
  Exit out;
  int status = 0;
  waitpid(pid, &status, 0);
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(errFile);
  std::stringstream s;
  s << in.rdbuf();
  out.err = s.str();
  return out;
}

/// The game's executable at `to`: a hard link where the file system allows, else a copy.
void PlaceExecutable(const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code ec;
  fs::create_hard_link(MZ_GAME_EXE, to, ec);
  if (ec) fs::copy_file(MZ_GAME_EXE, to);
}

class ContentFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Make("mz-content")); }
  fs::path root() const { return dir_.path(); }
  mztest::TempDir dir_;
};

TEST_F(ContentFolderTest, CopiedOrInstalledGameFindsItsContentBesideItself) {
  struct Layout {
    const char* what;
    const char* exe;
    const char* content;
  };
  const Layout layouts[] = {
      {"a copied build tree", "tree/app/game/mizzletrek", "tree/share/mizzletrek/content"},
      {"an install", "usr/bin/mizzletrek", "usr/share/mizzletrek/content"},
      {"the executable with content/ beside it", "beside/mizzletrek", "beside/content"},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.what);
    PlaceExecutable(root() / l.exe);
    fs::create_directories(root() / l.content);
    fs::copy(SourceContent(), root() / l.content, fs::copy_options::recursive);
    const Exit e = RunGame((root() / l.exe).string(), {}, {"MZ_CONTENT_DIR="}, root().string());
    EXPECT_EQ(e.code, 0) << e.err;
  }
}

TEST_F(ContentFolderTest, FlagOrEnvironmentNamesTheContentOfALoneExecutable) {
  const std::string exe = (root() / "lone/mizzletrek").string();
  PlaceExecutable(exe);
  fs::create_directories(root() / "empty");
  const std::string empty = (root() / "empty").string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env;
    int code;
    std::string message;  // a part of what it says on stderr
  };
  const Case cases[] = {
      {"nothing", {}, {"MZ_CONTENT_DIR="}, 2, "no game content found"},
      {"the flag", {"--content-dir", SourceContent()}, {"MZ_CONTENT_DIR="}, 0, ""},
      {"the environment", {}, {"MZ_CONTENT_DIR=" + SourceContent()}, 0, ""},
      {"the flag over the environment", {"--content-dir", SourceContent()}, {"MZ_CONTENT_DIR=" + empty}, 0, ""},
      {"a flag naming an empty folder", {"--content-dir", empty}, {"MZ_CONTENT_DIR=" + SourceContent()}, 2,
       empty + " (--content-dir) holds no game content"},
      {"an environment naming an empty folder", {}, {"MZ_CONTENT_DIR=" + empty}, 2,
       empty + " (MZ_CONTENT_DIR) holds no game content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Exit e = RunGame(exe, c.args, c.env, root().string());
    EXPECT_EQ(e.code, c.code) << e.err;
    if (!c.message.empty()) {
      EXPECT_NE(e.err.find("mizzletrek: " + c.message), std::string::npos) << e.err;
    }
  }
}

}  // namespace
