// The run-start buttons from a fresh profile, as a player meets them: a head start and a score
// booster bought in the shop, a run started from there, and both pressed by their names. Also the
// guided first run of a new player who already holds a head start: its last step waits for the
// head start's button, and pressing it ends the guide on the hoverbike. The dumps at exit show what
// the player sees (labels) and what is saved.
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

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RunStartItems : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.Make("mz-run-start-items")); }

  /// One launch from its own fresh profile, to frame `frames`.
  int Launch(const std::string& name, const std::string& script, int frames) {
    mz::app::Options o;
    o.headless = true;
    o.server = "http://127.0.0.1:9/";
    o.dataDir = dir_.path() + "/" + name;
    o.dumpPrefs = dir_.path() + "/" + name + ".prefs.json";
    o.dumpModules = dir_.path() + "/" + name + ".modules.json";
    o.dumpUi = dir_.path() + "/" + name + ".ui.json";
    o.setPrefs = setPrefs_;
    o.seed = 1;
    o.seedGiven = true;
    o.inputScript = dir_.path() + "/" + name + ".txt";
    std::ofstream(o.inputScript) << script;
    o.frames = frames;
    return mz::app::Run(o);
  }
  nlohmann::json Dump(const std::string& name, const char* kind) const {
    return ReadJson(dir_.path() + "/" + name + "." + kind + ".json");
  }
  /// The text of the shown label whose path ends in `tail`, or "" when none is shown.
  std::string Label(const std::string& name, const std::string& tail) const {
    for (const auto& l : Dump(name, "ui")) {
      const std::string path = l["path"];
      if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
        return l["text"];
    }
    return "";
  }

  mztest::TempDir dir_;
  std::vector<std::string> setPrefs_;
};

TEST_F(RunStartItems, AHeadStartAndABoosterFromTheShopFlyTheHoverbikeAndRaiseTheMultiplier) {
  setPrefs_ = {"SaveCoin=100000", "SaveGameGuide=NO"};
  // Two head starts and a booster from the shop; PLAY there starts the run (under way by frame 600).
  // The head start at 620, the booster at 640 and a second head start mid-ride at 645.
  const std::string shopping =
      "400 click ButtonShopClick\n"
      "420 click ButtonBuyItem4\n"
      "425 click ButtonBuyItem4\n"
      "430 click ButtonBuyItem5\n"
      "440 click ButtonPlayClick\n"
      "620 click ButtonItemBuyHeadStart\n"
      "640 click ButtonItemBuyScoreBooster\n"
      "645 click ButtonItemBuyHeadStart\n";

  // Landed and running on: the ride is over, the multiplier stays for the run. (Nobody steers, and
  // the booster's speed floor brings the first obstacle sooner: looked at a few seconds after landing.)
  ASSERT_EQ(Launch("landed", shopping, 1150), 0);
  const nlohmann::json landed = Dump("landed", "modules");
  EXPECT_EQ(landed["statusGame"], "play");
  EXPECT_EQ(landed["useCable"], false);
  EXPECT_EQ(landed["xPointPlayer"], 2);
  EXPECT_EQ(Label("landed", "PanelXPoint/TextXPointPlay"), "x2");
  EXPECT_EQ(Dump("landed", "prefs")["SaveHeadStart"], "1");

  // Mid-ride, the frame after the booster's "+1" has gone.
  ASSERT_EQ(Launch("ride", shopping, 660), 0);
  const nlohmann::json ride = Dump("ride", "modules");
  EXPECT_EQ(ride["statusGame"], "play");
  EXPECT_EQ(ride["useCable"], true) << "the hoverbike is up";
  EXPECT_EQ(ride["xPointPlayer"], 2);
  EXPECT_EQ(Label("ride", "PanelXPoint/TextXPointPlay"), "x2");
  EXPECT_EQ(Label("ride", "ButtonItemBuyHeadStart/NumberBack/Number"), "1")
      << "the press during the ride spent nothing; the button waits for the ride's end";
  EXPECT_EQ(Label("ride", "ButtonItemBuyScoreBooster/NumberBack/Number"), "BUY");
  const nlohmann::json saved = Dump("ride", "prefs");
  EXPECT_EQ(saved["SaveHeadStart"], "1");
  EXPECT_EQ(saved["SaveScoreBooster"], "0");
  EXPECT_EQ(saved["SaveCoin"], std::to_string(100000 - 2 * 2000 - 2000));
}

TEST_F(RunStartItems, TheGuidesLastStepWaitsForTheHeadStartButtonAndItEndsTheGuide) {
  // A new player with a head start: the guide's swipes end by frame 1110 (the run began at about
  // 560), well past the 10 s after which a run-start button closes by itself.
  setPrefs_ = {"SaveHeadStart=1"};
  const std::string swipes = Slurp(SourceDir() + "/tests/app/first_run_swipes.txt");
  ASSERT_FALSE(swipes.empty());
  ASSERT_EQ(Launch("guide", swipes + "1250 click ButtonItemBuyHeadStart\n", 1300), 0);
  const nlohmann::json state = Dump("guide", "modules");
  EXPECT_EQ(state["useCable"], true);
  EXPECT_EQ(state["gameGuide"], "NO");
  const nlohmann::json saved = Dump("guide", "prefs");
  EXPECT_EQ(saved["SaveGameGuide"], "NO");
  EXPECT_EQ(saved["SaveHeadStart"], "0");
}

}  // namespace
