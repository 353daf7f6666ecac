// The game's score client against a real score server on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/net/web_request.h"
#include "game/online/score_requests.h"

namespace {

namespace fs = std::filesystem;

/// A score server process of our own on the database in `dir`, ended by its PID.
class ServerProcess {
 public:
  // Polls the port file for up to 5 seconds (500 tries, 10 ms apart). If no number turns up, port_
  // stays 0 and the constructor still returns, so a test has to check port() before it uses
  // Base().
  explicit ServerProcess(const fs::path& dir, std::vector<std::string> extraArgs = {}) {
    fs::create_directories(dir);
    std::string portFile = (dir / "port").string();
    fs::remove(portFile);  // a port file of an earlier server on this folder must not be read
    // Port 0 lets the system pick a free port, which is why the real number has to come back
    // through the file. The executable's path comes first because this list also serves as the
    // child's argv.
    std::vector<std::string> args = {MZ_SERVER_EXE, "--db", (dir / "scores.db").string(), "--port", "0",
                                     "--port-file", portFile, "--access-log", "", "--no-rate-limit"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_ = fork();
    if (pid_ == 0) {
      // These pointers borrow the strings in args, which must stay unchanged until execv takes
      // over. execv also needs the closing null pointer.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(MZ_SERVER_EXE, argv.data());
      // Reached only when execv fails. _exit rather than exit keeps the child from running the
      // test process's exit handlers and flushing its copied output buffers a second time.
      _exit(127);
    }
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      std::ifstream in(portFile);
      // A file that is missing or still empty fails the read and leaves port_ at 0, so the loop
      // tries again.
      if (in >> port_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ServerProcess() {
    // After a failed fork pid_ is -1, and kill(-1, ...) would signal every process this user may
    // signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting reaps the child and holds the destructor until the server has really ended, so the
      // caller can then delete the folder or start another server on the same database.
      waitpid(pid_, nullptr, 0);
    }
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Holtmire/Quendar/"; }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

/// Runs one routine to its end on an engine with the web step, bounded in frames.
class Runner : public mz::Component {
  MZ_COMPONENT(Runner)
};

// Each call builds a fresh engine, so only the server's database carries over from one request to
// the next. The callbacks may capture the caller's locals by reference, since this blocks until
// the routine ends or the frames run out; the latter is reported as a test failure.
template <class Fn>
void RunRoutine(Fn makeRoutine, float frameTime = 1.0f / 30.0f, int maxFrames = 3000) {
  mz::Engine engine;
  mz::WebModule web;
  engine.AddModule(&web);
  auto* host = mz::CreateObject("Host")->AddComponent<Runner>();
  bool finished = false;
  // The lambda captures nothing on purpose: its parameters are copied into the coroutine's frame,
  // while captures would die with the temporary lambda at the end of this statement.
  host->StartCoroutine([](Fn make, bool* done) -> mz::Routine {
    co_await make();
    *done = true;
  }(makeRoutine, &finished));
  for (int i = 0; i < maxFrames && !finished; ++i) {
    engine.Frame(frameTime);
    // Gives the reply real time to arrive. The default 3000 frames thus last at least 3 real
    // seconds, however fast a frame runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(finished) << "the routine did not finish";
}

// One server and one database serve the whole suite, so scores posted by one test are still there
// for the next. The process ID in the folder's name keeps parallel runs apart.
class ClientServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("mz-e2e-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    server_ = new ServerProcess(dir_);
  }
  static void TearDownTestSuite() {
    // The server must be gone before its folder is removed, and its destructor waits for that.
    delete server_;
    fs::remove_all(dir_);
  }
  static inline fs::path dir_;
  static inline ServerProcess* server_ = nullptr;
};

TEST_F(ClientServer, ScorePostThenEveryList) {
  ASSERT_NE(server_->port(), 0) << "the server did not start";
  std::string base = server_->Base();
  bool posted = false;
  // The fractions show that scores are rounded to the nearest whole number, not cut: 2500000.4 is
  // listed as 2500000 and 1200.6 as 1201.
  online::ScorePost p{"e2e-player", "Rin", "", 2500000.4, 1200.6, "VN"};
  RunRoutine([&] { return online::PostScore(base + "PostScoreKV.php", p, [&](bool ok) { posted = ok; }); });
  ASSERT_TRUE(posted);

  std::vector<online::LeaderboardRow> world, country, gold, diamond, special;
  RunRoutine([&] {
    return online::PostForList(base + "GetScoreKV.php", online::FormGetScore("15"), [&](auto& r) { world = r; });
  });
  RunRoutine([&] {
    return online::PostForList(base + "GetScoreCountryKV.php", online::FormGetScoreCountry(15, "VN"),
                               [&](auto& r) { country = r; });
  });
  RunRoutine([&] {
    return online::PostForList(base + "GetScoreRankKV.php", online::FormGetScoreRank(15, online::League::Diamond),
                               [&](auto& r) { diamond = r; });
  });
  RunRoutine([&] {
    return online::PostForList(base + "GetScoreRankKV.php", online::FormGetScoreRank(15, online::League::Gold),
                               [&](auto& r) { gold = r; });
  });
  // Exactly one row holds only while no other test of this suite posts a score before this one.
  // The assert also guards the world[0] reads below.
  ASSERT_EQ(world.size(), 1u);
  EXPECT_EQ(world[0].name, "Rin");
  EXPECT_EQ(world[0].avatar, "Null");
  EXPECT_EQ(world[0].scoreAll, 2500000);
  EXPECT_EQ(world[0].scoreRanked, 1201);
  EXPECT_FALSE(world[0].id.empty());  // the server's own id for the player, used by likes and the top three
  EXPECT_EQ(world[0].country, "VN");
  EXPECT_GT(world[0].week, 0);
  EXPECT_GT(world[0].secondsLeft, 0);
  EXPECT_EQ(country.size(), 1u);
  EXPECT_EQ(diamond.size(), 1u);  // 2.5 million lies in the diamond band only
  EXPECT_TRUE(gold.empty());

  std::string likeReply;
  RunRoutine([&] {
    // A like names the player by the server's id from the list just read, not by the device name
    // "e2e-player" that posted the score.
    return online::PostForText(base + "PostLikeKV.php", online::FormLike(world[0].id, true),
                               [&](const std::string& t, bool) { likeReply = t; });
  });
  EXPECT_EQ(likeReply, "Done");
  RunRoutine([&] {
    return online::PostForList(base + "GetScoreKV.php", online::FormGetScore("15"), [&](auto& r) { world = r; });
  });
  ASSERT_EQ(world.size(), 1u);
  EXPECT_EQ(world[0].likes, "1");
}

TEST_F(ClientServer, RecordsVersionStoreLinkAndAvatar) {
  ASSERT_NE(server_->port(), 0);
  std::string base = server_->Base();
  std::string missions, challenge, version, reward;
  RunRoutine([&] {
    return online::PostForText(base + "GetMissions.php", online::FormGetMissions(),
                               [&](const std::string& t, bool) { missions = t; });
  });
  RunRoutine([&] {
    return online::PostForText(base + "GetChallenge.php", online::FormGetChallenge(),
                               [&](const std::string& t, bool) { challenge = t; });
  });
  RunRoutine([&] {
    return online::GetText(base + "AssetBundles/GetVersion.php", [&](const std::string& t, bool) { version = t; });
  });
  RunRoutine([&] {
    return online::PostForText(base + "GetToperKV.php", online::FormGetTop("e2e-player"),
                               [&](const std::string& t, bool) { reward = t; });
  });
  EXPECT_EQ(online::ParseRecord(missions, 6).size(), 6u) << missions;
  EXPECT_EQ(online::ParseRecord(challenge, 5).size(), 5u) << challenge;
  EXPECT_GE(online::ParseVersion(version), 0);
  // With no closed week to report the list may be empty, and then this loop checks nothing. Where
  // there are records, each id needs a state of its own.
  for (auto& r : online::ParseWeeklyReward(reward)) EXPECT_EQ(r.ids.size(), r.states.size());

  std::optional<mz::Picture> avatar;
  RunRoutine([&] { return online::LoadPicture(base + "Avatars/001.jpg", [&](auto p) { avatar = std::move(p); }); });
  ASSERT_TRUE(avatar.has_value());
  EXPECT_LE(avatar->width, 128);
  EXPECT_LE(avatar->height, 128);
  EXPECT_GT(avatar->width, 0);
}

TEST(ClientServerWeekEnd, TheWinnerClaimsItsPlaceOnceThroughTheGamesForms) {
  // A week of scores on one server; then the same database under a server whose clock is a week
  // later, so that week is closed and ranked when it starts.
  const fs::path dir = fs::temp_directory_path() / ("mz-e2e-week-" + std::to_string(getpid()));
  fs::remove_all(dir);
  auto postScore = [](const std::string& base, const std::string& device, double score) {
    bool posted = false;
    online::ScorePost p{device, device, "", score, score, "VN"};
    RunRoutine([&] { return online::PostScore(base + "PostScoreKV.php", p, [&](bool ok) { posted = ok; }); });
    return posted;
  };
  {
    // The inner scope stops this server before nextWeek opens the same scores.db. The folder
    // itself stays, so the two scores survive the change of server.
    ServerProcess thisWeek(dir);
    ASSERT_NE(thisWeek.port(), 0) << "the server did not start";
    ASSERT_TRUE(postScore(thisWeek.Base(), "dev-winner", 900));
    ASSERT_TRUE(postScore(thisWeek.Base(), "dev-second", 500));
  }
  // The offset is 7 * 86400 = 604800 seconds.
  ServerProcess nextWeek(dir, {"--clock-offset", std::to_string(7 * 86400)});
  ASSERT_NE(nextWeek.port(), 0) << "the server did not start a week later";
  const std::string base = nextWeek.Base();

  auto record = [&](const std::string& device) {
    std::string text;
    RunRoutine([&] {
      return online::PostForText(base + "GetToperKV.php", online::FormGetTop(device),
                                 [&](const std::string& t, bool) { text = t; });
    });
    auto rows = online::ParseWeeklyReward(text);
    // An ASSERT cannot be used in a lambda that returns a value. A missing row therefore yields a
    // blank record, and the caller's own checks stop the test.
    EXPECT_EQ(rows.size(), 1u) << text;
    return rows.empty() ? online::WeeklyRewardRecord{} : rows[0];
  };
  auto claim = [&](const std::string& week, const std::string& states, const std::string& device) {
    std::string reply;
    RunRoutine([&] {
      return online::PostForText(base + "PostToperKV.php", online::FormPostTop(week, "", states, device),
                                 [&](const std::string& t, bool) { reply = t; });
    });
    return reply;
  };

  const online::WeeklyRewardRecord before = record("dev-winner");
  ASSERT_EQ(before.ids.size(), 2u);
  EXPECT_EQ(before.ids[0], before.myServerId) << "the best score of the week holds first place";
  EXPECT_EQ(before.states, (std::vector<std::string>{"0", "0"}));
  // Works from the fetched record alone; the server learns of the claim only when own->states is
  // posted below.
  const auto own = online::ClaimOwnPlace(before);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->place, 1);

  EXPECT_EQ(claim(before.week, own->states, "dev-winner"), "Done");
  EXPECT_NE(claim(before.week, own->states, "dev-winner"), "Done") << "a place is claimed once";
  // The runner-up posting the winner's states turns nothing of the winner's.
  EXPECT_NE(claim(before.week, own->states, "dev-second"), "Done");

  const online::WeeklyRewardRecord after = record("dev-winner");
  EXPECT_EQ(after.week, before.week);
  EXPECT_EQ(after.states, (std::vector<std::string>{"1", "0"}));
  EXPECT_FALSE(online::ClaimOwnPlace(after).has_value()) << "nothing left for the winner at the next run reset";
  // The record is fetched again after the winner's claim, so it starts from states 1,0. Claiming
  // second place sets the second entry and keeps the first, which gives "1,1".
  const auto second = online::ClaimOwnPlace(record("dev-second"));
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->place, 2);
  EXPECT_EQ(second->states, "1,1");
  fs::remove_all(dir);
}

TEST(ClientWithoutServer, ListsStayEmptyAndPostsFail) {
  // Port 1 has no listener: nothing answers, nothing crashes, the caller sees failure.
  bool posted = true;
  // Both results start out as the opposite of what is expected, true and one row, so the test
  // passes only if the callbacks really ran and overwrote them.
  std::vector<online::LeaderboardRow> rows{online::LeaderboardRow{}};
  RunRoutine([&] {
    return online::PostScore("http://127.0.0.1:1/PostScoreKV.php", online::ScorePost{"x", "y", "", 1, 1, ""},
                             [&](bool ok) { posted = ok; });
  });
  RunRoutine([&] {
    return online::PostForList("http://127.0.0.1:1/GetScoreKV.php", online::FormGetScore("3"), [&](auto& r) { rows = r; });
  });
  EXPECT_FALSE(posted);
  EXPECT_TRUE(rows.empty());
}

TEST(ClientSlowServer, ReplyAfterTheCheckingTimeIsStillRead) {
  // Frames of one game second each: the routine stops checking after 10 s of game time and then
  // simply waits, so a reply that comes 25 game seconds later is read.
  httplib::Server slow;
  // One request per connection, so no idle kept-alive connection holds up stop() at the end.
  slow.set_keep_alive_max_count(1);
  slow.Post("/GetScoreKV.php", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    res.set_content("Late;Null;5;5;1;1;late-id;0;US\n", "text/plain");
  });
  int port = slow.bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until stop() is called, so it needs its own thread. Binding first
  // makes the port known before the request is built.
  std::thread t([&] { slow.listen_after_bind(); });
  while (!slow.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::vector<online::LeaderboardRow> rows;
  mz::Engine engine;
  mz::WebModule web;
  engine.AddModule(&web);
  auto* host = mz::CreateObject("Host")->AddComponent<Runner>();
  // Started directly instead of through RunRoutine, because the test needs the game time of the
  // very frame in which the rows arrive.
  host->StartCoroutine(online::PostForList("http://127.0.0.1:" + std::to_string(port) + "/GetScoreKV.php",
                                           online::FormGetScore("3"), [&](auto& r) { rows = r; }));
  double gameSecondsWhenRead = -1;
  for (int i = 0; i < 4000 && gameSecondsWhenRead < 0; ++i) {
    engine.Frame(mz::Time::maximumDeltaTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!rows.empty()) gameSecondsWhenRead = mz::Time::time;
  }
  // Stop and join come before the first ASSERT: a failed one returns at once, and destroying a
  // thread that is still joinable ends the whole process.
  slow.stop();
  t.join();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "late-id");
  // Also fails if nothing was read, since the value is then still -1.
  EXPECT_GT(gameSecondsWhenRead, 25.0);
}

}  // namespace
