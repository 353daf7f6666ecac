// Every hook through which a module reaches one built after it, and who must set it. After the game
// has started (the runtime of game_runtime.h, the real scenes up to the menu), a hook of a module
// that is built must be set, and a hook of a module not built yet must still be empty: the table
// below is what is still missing from the game, and it stays true or this test fails.
//
// A new hook needs a row (the headers are read for them); a module that lands flips its `built`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/objects/coin_taken.h"
#include "game/objects/high_items_controller.h"
#include "game/run/page_main_game.h"
#include "game/run/run_hooks.h"
#include "game/runner/runner_hooks.h"
#include "game/services/plane_hooks.h"
#include "game/state/sound_player.h"
#include "game/state/task_data.h"
#include "game/track/terrain_controller.h"
#include "tests/game/game_runtime_fixture.h"

namespace {

struct Module {
  const char* name;
  bool built;
};

// ---- the modules --------------------------------------------------------------------------------
const Module kMainPage{"the main page and the run (game/run)", true};
const Module kRunner{"the runner (game/runner)", true};
const Module kTrack{"the track (game/track)", true};
const Module kSound{"the sound players (game/scenes/game_runtime.cpp)", true};
const Module kRides{"rides: boards, boats, the balloon, the delivery bag", false};
const Module kItems{"power-up items", false};
const Module kItemPanels{"the in-run item timer panels", true};
const Module kFlyCam{"the flying camera (drones, the carry, its height fog)", false};
const Module kBonusRoad{"the bonus road and the temple run", false};
const Module kVideos{"rewarded videos", false};
const Module kSettings{"the settings dialog", true};
const Module kShop{"the shop and the run-start item buttons (game/shop)", true};
const Module kPlanes{"the planes over the track (rivals)", false};
const Module kScratchCard{"the scratch card and the mystery box", false};
const Module kWheel{"the spin wheel", false};
const Module kRanking{"results, rankings and the world-top chase", false};
const Module kRivals{"rivals", false};
const Module kTextEffects{"the milestone text effects", false};
const Module kTaskToasts{"the task toasts", false};
const Module kRewards{"missions, challenges and their rewards", false};
const Module kCollection{"the collection (game/collection)", true};

struct Hook {
  const char* name;  // as the code writes it
  const Module& module;
  bool (*set)();
};

#define MZ_HOOK(name, module) Hook{#name, module, [] { return static_cast<bool>(name); }}

const std::vector<Hook>& Hooks() {
  static const std::vector<Hook> hooks = {
      // The runner's calls into the modules built on top of it.
      MZ_HOOK(RunnerHooks::startSaveMeCountdown, kMainPage),
      MZ_HOOK(RunnerHooks::updateScoreNow, kMainPage),
      MZ_HOOK(RunnerHooks::rewardedVideoReady, kMainPage),  // passes RunHooks::hasRewardVideo on
      MZ_HOOK(RunnerHooks::useHoverboard, kMainPage),
      MZ_HOOK(RunnerHooks::escapePressed, kMainPage),
      MZ_HOOK(RunnerHooks::useSkis, kRides),
      MZ_HOOK(RunnerHooks::removeSkisItem, kRides),
      MZ_HOOK(RunnerHooks::callBoats, kRides),
      MZ_HOOK(RunnerHooks::setPanelShowItem, kItemPanels),
      MZ_HOOK(RunnerHooks::closeItemPanel, kItemPanels),
      MZ_HOOK(RunnerHooks::dropItemPanel, kItemPanels),
      MZ_HOOK(RunnerHooks::itemPanelShowing, kItemPanels),
      MZ_HOOK(RunnerHooks::itemTimeUp, kItemPanels),
      MZ_HOOK(RunnerHooks::rideBalloon, kRides),
      MZ_HOOK(RunnerHooks::startBonusRoad, kBonusRoad),
      MZ_HOOK(RunnerHooks::waterRampJump, kRides),
      MZ_HOOK(RunnerHooks::showRideComing, kMainPage),
      MZ_HOOK(RunnerHooks::setDownBonusRoad, kBonusRoad),
      MZ_HOOK(RunnerHooks::setDownTempleRun, kBonusRoad),
      MZ_HOOK(RunnerHooks::runFlyBalloon, kRides),
      MZ_HOOK(RunnerHooks::runFlyCam, kFlyCam),
      MZ_HOOK(RunnerHooks::flyBalloonStart, kRides),
      MZ_HOOK(RunnerHooks::flyCamStart, kFlyCam),
      MZ_HOOK(RunnerHooks::showHiddenBoard, kRides),
      MZ_HOOK(RunnerHooks::bonusRoadPieceFalling, kBonusRoad),
      MZ_HOOK(RunnerHooks::isHoverbike, kRides),
      MZ_HOOK(RunnerHooks::jetpackIsBroom, kCollection),
      MZ_HOOK(RunnerHooks::boardSwipeSound, kRides),
      MZ_HOOK(RunnerHooks::boatSpray, kRides),
      MZ_HOOK(RunnerHooks::boatSpeedUp, kRides),
      MZ_HOOK(RunnerHooks::flySceneLanding, kRides),
      MZ_HOOK(RunnerHooks::playSparksSkis, kRides),
      MZ_HOOK(RunnerHooks::checkCatchFlyCam, kFlyCam),
      MZ_HOOK(RunnerHooks::catchFlyCam, kFlyCam),
      MZ_HOOK(RunnerHooks::hideFlyCam, kFlyCam),
      MZ_HOOK(RunnerHooks::startFlyCamNow, kFlyCam),
      // The run's calls into the videos, the settings and the pages after a run.
      MZ_HOOK(RunHooks::hasRewardVideo, kVideos),
      MZ_HOOK(RunHooks::showRewardedVideo, kVideos),
      MZ_HOOK(RunHooks::startSetting, kSettings),
      MZ_HOOK(RunHooks::createButtonItemBuys, kShop),
      MZ_HOOK(RunHooks::dressRunner, kCollection),
      // The settings' calls into the planes.
      MZ_HOOK(PlaneHooks::removeAllPlane, kPlanes),
      MZ_HOOK(PlaneHooks::callPlaneStart, kPlanes),
      MZ_HOOK(PlaneHooks::removeCallPlane, kPlanes),
      MZ_HOOK(RunHooks::openScratchCardPage, kScratchCard),
      MZ_HOOK(RunHooks::openWheelSpinPage, kWheel),
      MZ_HOOK(RunHooks::openMysteryBoxPage, kScratchCard),
      MZ_HOOK(RunHooks::openResultsPage, kRanking),
      // The track's frame.
      MZ_HOOK(TerrainController::getGroundNear, kRunner),
      MZ_HOOK(TerrainController::showScore, kMainPage),
      MZ_HOOK(TerrainController::chaseTopScore, kRanking),
      MZ_HOOK(TerrainController::chaseRival, kRivals),
      MZ_HOOK(TerrainController::playTextEffect, kTextEffects),
      MZ_HOOK(TerrainController::resetHeightFog, kFlyCam),
      MZ_HOOK(HighItemsController::lastLaidChunk, kTrack),
      // The task ladder.
      MZ_HOOK(TaskData::canShowTaskToast, kTaskToasts),
      MZ_HOOK(TaskData::showMessageTask, kTaskToasts),
      MZ_HOOK(TaskData::mainPageVisible, kRewards),
      // The game state.
      MZ_HOOK(Modules::getPointRunTerrain, kTrack),
      MZ_HOOK(Modules::addSoundPlayer, kSound),
      // The pickups' report of every coin counted into a run and taken away again: the run ledger.
      MZ_HOOK(onCoinTaken, kMainPage),
      MZ_HOOK(onCoinLost, kMainPage),
  };
  return hooks;
}

std::string SourceDir() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  return src && *src ? src : MZ_SOURCE_DIR_BUILT_IN;
}

/// Every hook the game's headers declare: a name and the header it is in.
std::map<std::string, std::string> DeclaredHooks() {
  // `inline std::function<...> name;` (also static members), and `inline T (*name)(...) = nullptr;`.
  static const std::regex function(R"(\binline\s+std::function<.*>\s+(\w+)\s*;)");
  static const std::regex pointer(R"(\binline\s+[\w:<>*&\s]+\(\*(\w+)\)\s*\(.*=\s*nullptr\s*;)");
  std::map<std::string, std::string> found;
  const std::filesystem::path game = std::filesystem::path(SourceDir()) / "game";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    if (entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, function) || std::regex_search(line, m, pointer))
        found[m[1]] = std::filesystem::relative(entry.path(), SourceDir()).string();
    }
  }
  return found;
}

std::string ShortName(const std::string& name) { return name.substr(name.rfind(':') + 1); }

class ModuleHooks : public mztest::GameRuntimeTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameRuntimeTest::SetUp());
    RegisterGameScenes();
    runtime_->engine().scenes().LoadScene("Boot");
    const float took = Until([] {
      PageMainGame* page = PageMainGame::Get();
      return page && page->containUIMenu && page->containUIMenu->activeInHierarchy();
    }, 30);
    ASSERT_LT(took, 30) << "the menu never came";
  }
};

TEST(ModuleHookTable, EveryHookTheHeadersDeclareHasARow) {
  const std::map<std::string, std::string> declared = DeclaredHooks();
  ASSERT_FALSE(declared.empty()) << "no hook found under " << SourceDir() << "/game";
  std::set<std::string> listed;
  for (const Hook& h : Hooks()) listed.insert(ShortName(h.name));
  for (const auto& [name, header] : declared)
    EXPECT_TRUE(listed.count(name)) << name << " (" << header << ") is a hook: give it a row with the module that sets it";
  for (const Hook& h : Hooks())
    EXPECT_TRUE(declared.count(ShortName(h.name))) << h.name << " is no longer declared: take its row out";
}

TEST_F(ModuleHooks, BuiltModulesHaveSetTheirHooksAndTheOthersAreStillMissing) {
  std::map<std::string, std::vector<std::string>> missing;  // module -> its hooks
  for (const Hook& h : Hooks()) {
    const bool set = h.set();
    if (h.module.built) {
      EXPECT_TRUE(set) << h.name << " is empty after start-up, though " << h.module.name << " is built";
    } else {
      EXPECT_FALSE(set) << h.name << " is set: mark " << h.module.name << " as built in the table";
      if (!set) missing[h.module.name].push_back(h.name);
    }
  }
  // What the game still lacks, for whoever reads the test's output.
  std::ostringstream out;
  out << "Hooks still unset, by the module that will set them:\n";
  for (const auto& [module, names] : missing) {
    out << "  " << module << ":";
    for (const std::string& n : names) out << " " << n;
    out << "\n";
  }
  std::cout << out.str();
}

}  // namespace
