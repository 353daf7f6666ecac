// A run through the real scenes, as the executable plays it: boot, loading, the main scene with the
// streamed track and the runner; then swipes through the input, as a player would give them.
#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/scenes/game_runtime.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"
#include "game/track/terrain_controller.h"
#include <gtest/gtest.h>

namespace {

class HelloRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "mz-hello-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    mz::Time::Reset();
    Modules::ResetToInitialValues();
    TaskData::ResetToInitialValues();
    RunnerHooks::ResetAll();
    mz::PreferenceStore::Open(dir_ + "/prefs.json");
    mz::Input::Reset();
    mz::Input::SetScreenSize(540, 960);
    runtime_ = std::make_unique<GameRuntime>(GameRuntime::Options{});
    RegisterGameComponents();
    RegisterGameScenes();
  }
  void TearDown() override {
    runtime_.reset();
    RunnerHooks::ResetAll();
    TerrainController::getGroundNear = nullptr;
    Modules::ResetToInitialValues();
    mz::Input::Reset();
    mz::PreferenceStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Frame(float dt = 1.0f / 60.0f) {
    mz::Input::BeginFrame();
    runtime_->engine().Frame(dt);
  }
  void Swipe(float dx, float dy) {
    mz::Input::BeginFrame();
    mz::Input::PointerDown({270, 480});
    runtime_->engine().Frame(1.0f / 60.0f);
    mz::Input::BeginFrame();
    mz::Input::PointerMove({270 + dx, 480 + dy});
    runtime_->engine().Frame(1.0f / 60.0f);
    mz::Input::BeginFrame();
    mz::Input::PointerUp({270 + dx, 480 + dy});
    runtime_->engine().Frame(1.0f / 60.0f);
  }

  std::string dir_;
  std::unique_ptr<GameRuntime> runtime_;
};

TEST_F(HelloRun, FromBootToRunningAcrossTheLanes) {
  runtime_->engine().scenes().LoadScene("Boot");
  for (int i = 0; i < 4000 && runtime_->engine().activeScene().name() != "MainGame"; ++i) Frame();
  ASSERT_EQ(runtime_->engine().activeScene().name(), "MainGame");
  Frame();

  mz::SceneObject* character = Modules::mainCharacter.Get();
  ASSERT_TRUE(character);
  HeroController* hero = character->GetComponent<HeroController>();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->idHero, "001");

  // What the run's start does: the camera moves behind the runner, who turns to the track.
  mz::Camera* cam = mz::Camera::main();
  ASSERT_TRUE(cam);
  cam->GetComponent<mz::Animator>()->SetTrigger("TriPlay");
  for (int i = 0; i < 90; ++i) Frame();
  Modules::gameGuide = "NO";
  Modules::statusGame = StatusGame::play;
  character->transform().SetEulerAngles({0, 0, 0});
  hero->ReStart(0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(character->transform().position().y, 0, 0.1f) << "on the track's ground";

  Swipe(120, 0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(character->transform().position().x, 5, 1e-3f);
  Swipe(-120, 0);
  Swipe(-120, 0);
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(hero->numberLaneNew, -1);
  EXPECT_NEAR(character->transform().position().x, -5, 1e-3f);

  Swipe(0, 200);
  EXPECT_EQ(hero->statusHero, StatusHero::jump);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(hero->doneJumpHero) << "landed within a second";
}

}  // namespace
