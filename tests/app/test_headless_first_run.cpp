// `mizzletrek --headless --input-script first_run_swipes.txt` from a fresh data folder, as a new
// player's first launch: the play button and the guide's four swipes, then hands off. The guide
// ends, the run goes on to a crash, the save-me offer runs out (no keys yet) and the first-run
// bonus is given; the dumps at exit show where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/game_app.h"
#include "support/temp_dir.h"

namespace {

std::string SourceDir() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  return src && *src ? src : MZ_SOURCE_DIR_BUILT_IN;
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

TEST(HeadlessGame, TheGuidesSwipesFromAFreshProfileLeadToACrashTheOfferAndTheFirstRunBonus) {
  mztest::TempDir dir;
  ASSERT_TRUE(dir.Make("mz-first-run"));
  mz::app::Options o;
  o.headless = true;
  o.frames = 3600;  // a minute; the swipes end at about 18 s
  o.server = "http://127.0.0.1:9/";  // no score server: nothing answers there
  o.dataDir = dir.path() + "/data";
  o.inputScript = SourceDir() + "/tests/app/first_run_swipes.txt";
  o.dumpModules = dir.path() + "/modules.json";
  o.dumpPrefs = dir.path() + "/prefs.json";
  o.seed = 1;
  o.seedGiven = true;
  ASSERT_EQ(mz::app::Run(o), 0);

  const nlohmann::json state = ReadJson(o.dumpModules);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["gameGuide"], "NO") << "the guide ended after its swipes";
  EXPECT_EQ(state["statusGame"], "over") << "the run ended in a crash";
  EXPECT_GT(state["scorePlayer"].get<double>(), 0);
  // The bonus comes only from the end of an offer (a fall below the track ends a run without one).
  EXPECT_EQ(state["bonusFirst"], 1);
  EXPECT_EQ(state["totalCoin"], 5000);

  const nlohmann::json prefs = ReadJson(o.dumpPrefs);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["SaveGameGuide"], "NO") << "saved: the next launch has no guide";
  EXPECT_EQ(prefs["SaveCoin"], "5000");
}

}  // namespace
