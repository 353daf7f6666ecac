#pragma once
// The whole game in the headless runtime, booted through the real scenes ("Boot", "LoadData",
// "MainGame") on an empty preference store in a temporary folder, with a fixed device and random
// seed. Tests press the page's buttons with the pointer and keys through Input, as a player does.
//
//   Boot();                        // the menu is up, the track laid
//   Click("ButtonPlay");           // the play button
//   Until([] { return Modules::statusGame == StatusGame::play; });
//   CrashAndWaitForOffer();        // the runner hits something head-on
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "game/run/page_main_game.h"
#include "game/run/run_hooks.h"
#include "game/runner/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "tests/game/game_runtime_fixture.h"

namespace runtest {

using mztest::kFrame;

class RunTest : public mztest::GameRuntimeTest {
 protected:
  void SetUp() override {
    mz::device::SetUniqueIdentifier(std::string("Rk4tWq9zLm2xPa7s"));
    mz::device::SetSystemLanguage(mz::SystemLanguage::English);
    mz::device::SetNow(mz::DateTime{2024, 5, 14, 9, 0, 0});
    ResetRunHooks();
    mz::Random::Seed(20240514);
    ASSERT_NO_FATAL_FAILURE(GameRuntimeTest::SetUp());
    RegisterGameScenes();
  }

  void TearDown() override {
    GameRuntimeTest::TearDown();
    ResetRunHooks();
    mz::device::SetUniqueIdentifier(std::nullopt);
    mz::device::SetSystemLanguage(std::nullopt);
    mz::device::SetNow(std::nullopt);
  }

  static void ResetRunHooks() {
    RunHooks::hasRewardVideo = nullptr;
    RunHooks::showRewardedVideo = nullptr;
    RunHooks::startSetting = nullptr;
    RunHooks::openScratchCardPage = RunHooks::openWheelSpinPage = RunHooks::openMysteryBoxPage = nullptr;
    RunHooks::openResultsPage = nullptr;
  }

  /// Starts the game and waits for the menu with the track laid; with `tutorialDone` the first-run
  /// tutorial counts as played, so obstacles show.
  void Boot(bool tutorialDone = true) {
    runtime_->engine().scenes().LoadScene("Boot");
    const float took = Until([] {
      PageMainGame* page = PageMainGame::Get();
      return page && page->containUIMenu && page->containUIMenu->activeInHierarchy() && Track() &&
             !Track()->listShowTerrain.empty();
    }, 30);
    ASSERT_LT(took, 30) << "the menu never came";
    if (tutorialDone) Modules::gameGuide = "NO";
  }

  static PageMainGame& Page() { return *PageMainGame::Get(); }
  static TerrainController* Track() {
    if (!mz::Engine::Exists()) return nullptr;
    mz::Scene& s = mz::Engine::Get().activeScene();
    for (int i = 0; i < s.rootCount(); ++i)
      if (auto* t = s.GetRoot(i)->GetComponentInChildren<TerrainController>()) return t;
    return nullptr;
  }
  static HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }

  /// A tap on the named object of the scene (the first active one), through the pointer.
  void Click(const char* name) {
    mz::SceneObject* o = FindActive(name);
    ASSERT_TRUE(o) << name << " is not shown";
    Frames(1);  // laid out where it is shown now
    ClickAt(o->GetComponent<mz::RectTransform>()->screenBounds().center());
  }

  void PressKey(mz::KeyCode k) {
    Frame([&] { mz::Input::KeyEvent(k, true); });
    Frame([&] { mz::Input::KeyEvent(k, false); });
  }

  /// The first active object of that name, depth first.
  mz::SceneObject* FindActive(const char* name) {
    mz::Scene& s = scene();
    for (int i = 0; i < s.rootCount(); ++i)
      if (mz::SceneObject* o = FindActiveIn(s.GetRoot(i), name)) return o;
    return nullptr;
  }
  static mz::SceneObject* FindActiveIn(mz::SceneObject* o, const char* name) {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (int i = 0; i < o->childCount(); ++i)
      if (mz::SceneObject* f = FindActiveIn(o->GetChild(i), name)) return f;
    return nullptr;
  }
  static bool Shown(const mz::Ref<mz::SceneObject>& o) { return o && o->activeInHierarchy(); }

  /// From the menu to running, through the play button and the intro.
  void Play() {
    Click("ButtonPlay");
    const float took = Until([] { return Modules::statusGame == StatusGame::play; }, 5);
    ASSERT_LT(took, 5) << "the run never started";
  }

  /// A head-on crash, then the wait for the save-me box the runner opens after its delay.
  void CrashAndWaitForOffer() {
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    Hero().ColliderWithBarrier(TypeFalling::front);
    ASSERT_EQ(Modules::statusGame, StatusGame::over);
    const float took = Until([] { return Shown(Page().mesSaveMeBox) || Shown(Page().mesSaveMeFullBox); }, 3);
    ASSERT_LT(took, 3) << "no save-me offer";
  }
};

}  // namespace runtest
