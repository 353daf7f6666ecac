// The shop as a script drives the game from a fresh profile: the menu's shop button, the upgrades
// tab and three presses on the magnet's row, by the buttons' bare names; the saved profile shows
// the levels bought and the diamonds they cost. A name no shown button has ends the run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/game_app.h"
#include "support/temp_dir.h"

namespace {

class ShopScript : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-shop-script"));
    o_.headless = true;
    o_.server = "http://127.0.0.1:9/";
    o_.dataDir = dir_.path() + "/data";
    o_.dumpPrefs = dir_.path() + "/prefs.json";
    o_.seed = 1;
    o_.seedGiven = true;
  }
  int RunScript(const std::string& script, int frames) {
    o_.inputScript = dir_.path() + "/script.txt";
    std::ofstream(o_.inputScript) << script;
    o_.frames = frames;
    return mz::app::Run(o_);
  }
  nlohmann::json Prefs() const {
    std::ifstream in(o_.dumpPrefs);
    return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  }

  mztest::TempDir dir_;
  mz::app::Options o_;
};

TEST_F(ShopScript, ThreeMagnetUpgradesFromAFreshProfileCost3500) {
  o_.setPrefs = {"SaveCoin=600000"};
  // The menu is up by frame 400 on a fresh profile (splash, notice, loading).
  ASSERT_EQ(RunScript("400 click ButtonShopClick\n"
                      "420 click ButtonUpgradesClick\n"
                      "430 click ButtonUpgradesItem2\n"
                      "440 click ButtonUpgradesItem2\n"
                      "450 click ButtonUpgradesItem2\n",
                      470),
            0);
  const nlohmann::json prefs = Prefs();
  EXPECT_EQ(prefs["SaveLevelMagnet"], "3");
  EXPECT_EQ(prefs["SaveCoin"], std::to_string(600000 - 500 - 1000 - 2000));
}

TEST_F(ShopScript, ABareNameNoShownButtonHasEndsTheRun) {
  testing::internal::CaptureStderr();
  // The upgrade rows lie under the buy panel until their tab is pressed.
  EXPECT_EQ(RunScript("400 click ButtonShopClick\n420 click ButtonUpgradesItem2\n", 470), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("frame 420: cannot click: no button named \"ButtonUpgradesItem2\" is shown"), std::string::npos)
      << err;
}

}  // namespace
