// `--set-pref` and `--dump-run`: saved values written before the game loads them, and the run
// record an autoplayed session leaves, checked against the wallet the game saved.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/game_app.h"
#include "support/temp_dir.h"

namespace {

// Plays whole headless sessions inside the test process and checks the files they leave at exit
// against each other. Headless builds the common options, each test adds its own preferences or
// autoplay, and Run returns once the frames are used up and the dumps are written. The run record
// has one JSON object per line, and its credits must add up to the coins in both the module dump
// and the saved preferences.
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// The game counts 60 frames to the second, so 600 frames are ten seconds. The fixed seed makes the
// random draws repeat, and calls with the same `dir` share one data folder and its saved values.
mz::app::Options Headless(const mztest::TempDir& dir, int64_t frames) {
  mz::app::Options o;
  o.headless = true;
  o.frames = frames;
  o.server = "http://127.0.0.1:9/";  // no score server: nothing answers there
  o.dataDir = dir.path() + "/data";
  o.dumpModules = dir.path() + "/modules.json";
  o.dumpPrefs = dir.path() + "/prefs.json";
  o.seed = 7;
  o.seedGiven = true;
  return o;
}

TEST(HeadlessGame, SetPrefWritesAValueTheGameLoadsAsItsOwnAndRefusesWhatItDoesNotSave) {
  mztest::TempDir dir;
  ASSERT_TRUE(dir.Make("mz-set-pref"));
  mz::app::Options o = Headless(dir, 600);
  o.setPrefs = {"SaveCoin=1234", "SaveLevelMagnet=10", "SaveGameGuide=NO", "SaveTotalUseGame=41"};
  ASSERT_EQ(mz::app::Run(o), 0);
  const nlohmann::json state = ReadJson(o.dumpModules);
  EXPECT_EQ(state["totalCoin"], 1234) << "its check copy held";
  EXPECT_EQ(state["levelUpgradeMagnet"], 10);
  EXPECT_EQ(state["gameGuide"], "NO");
  // The launch itself adds one to the value set above: 41 + 1 = 42.
  EXPECT_EQ(state["totalUseGame"], 42) << "a plain count, counted on by the launch";

  // Among these are a key one letter off, an entry without "=", one without a key and a coin count
  // that is no number. Each gets its own launch, so one refusal can't hide another.
  for (const char* bad : {"SaveCoins=1", "SaveCoin", "=3", "SaveCoin=lots", "SaveTask160=1"}) {
    SCOPED_TRACE(bad);
    mz::app::Options b = Headless(dir, 10);
    b.setPrefs = {bad};
    EXPECT_EQ(mz::app::Run(b), 2);
  }
}

TEST(HeadlessGame, DumpRunWritesALinePerRunWhoseCreditsMakeTheSavedWallet) {
  mztest::TempDir dir;
  ASSERT_TRUE(dir.Make("mz-dump-run"));
  mz::app::Options o = Headless(dir, 9000);  // two and a half minutes of autoplay
  o.autoplay = true;
  o.setPrefs = {"SaveCoin=100"};
  o.dumpRun = dir.path() + "/runs.jsonl";
  ASSERT_EQ(mz::app::Run(o), 0);

  std::ifstream in(o.dumpRun);
  std::vector<nlohmann::json> runs;
  // This parse throws on a malformed line, which fails the test instead of skipping the run.
  for (std::string line; std::getline(in, line);) runs.push_back(nlohmann::json::parse(line));
  ASSERT_FALSE(runs.empty());
  int credits = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    const nlohmann::json& r = runs[i];
    SCOPED_TRACE(r.dump());
    EXPECT_EQ(r["run"], static_cast<int>(i) + 1);
    // With three runs, the first two must be finished and the third not.
    EXPECT_EQ(r["finished"], i + 1 < runs.size()) << "only the last is still open at exit";
    for (const char* field : {"banked", "reward", "score", "xmax", "items"}) EXPECT_TRUE(r.contains(field)) << field;
    // The sum is checked for finished runs only; the run still open at exit is left out.
    if (r["finished"]) {
      EXPECT_EQ(r["banked"], r["collected"].get<int>() - r["lost"].get<int>()) << "a run banks what it collected and kept";
    }
    // The open run counts here too, because the wallet at exit already includes what it has
    // credited.
    credits += r["banked"].get<int>() + r["reward"].get<int>();
  }
  EXPECT_GT(runs[0]["collected"].get<int>(), 0) << "the autoplayer took diamonds";
  const nlohmann::json state = ReadJson(o.dumpModules);
  const nlohmann::json prefs = ReadJson(o.dumpPrefs);
  // The wallet starts at the 100 set above, so runs crediting 40 and 25 would leave 165.
  EXPECT_EQ(state["totalCoin"], 100 + credits);
  EXPECT_EQ(prefs["SaveCoin"], std::to_string(100 + credits));
}

// Ten minutes of autoplay with the magnet at its top level: the autoplayer goes for power-ups, each
// magnet draws its time from the top level's window, and the wallet still adds up.
TEST(HeadlessGame, AnAutoplayedSessionTakesMagnetsAndOtherTimedItems) {
  mztest::TempDir dir;
  ASSERT_TRUE(dir.Make("mz-items-session"));
  mz::app::Options o = Headless(dir, 36000);
  o.autoplay = true;
  o.setPrefs = {"SaveLevelMagnet=10"};
  o.dumpRun = dir.path() + "/runs.jsonl";
  ASSERT_EQ(mz::app::Run(o), 0);

  std::ifstream in(o.dumpRun);
  int credits = 0, magnets = 0;
  // A set keeps each kind once, so three magnets and a single other item count as two kinds.
  std::set<std::string> timed;
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json r = nlohmann::json::parse(line);
    credits += r["banked"].get<int>() + r["reward"].get<int>();
    for (const nlohmann::json& item : r["items"]) {
      timed.insert(item["kind"].get<std::string>());
      if (item["kind"] != "magnet") continue;
      ++magnets;
      // The top level's window is 35 to 40 seconds, both ends allowed.
      EXPECT_GE(item["seconds"].get<int>(), 35);
      EXPECT_LE(item["seconds"].get<int>(), 40);
    }
  }
  EXPECT_GT(magnets, 0) << "a magnet was taken";
  EXPECT_GE(timed.size(), 3u) << "three kinds of timed items or more";
  const nlohmann::json state = ReadJson(o.dumpModules);
  // No SaveCoin was set and the folder is fresh, so the wallet starts at 0 and equals the credits
  // alone.
  EXPECT_EQ(state["totalCoin"], credits);
  EXPECT_EQ(ReadJson(o.dumpPrefs)["SaveCoin"], std::to_string(credits));
}

}  // namespace
