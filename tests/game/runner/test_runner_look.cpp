// What the runner looks like: frames of a run drawn offscreen with GL into PNG files (in the build
// folder, "look/"), checked loosely: the block runner's colours are where the runner stands, the
// chaser shows when it is near, the cracked glass covers the screen after a throw-back. The files
// are for people to look at when the look changes.
#include "engine/anim/animator.h"
#include "engine/math/picture.h"
#include "engine/render/material.h"
#include "engine/render/render_resources.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "game/objects/magnet_controller.h"
#include "game/objects/move_to_magnet.h"
#include "game/track/terrain_information.h"
#include "tests/support/look_window.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

constexpr int kWidth = 360, kHeight = 640;

class RunnerLook : public RunnerTest {
 protected:
  void SetUp() override {
    if (!look_.ok()) GTEST_SKIP() << "no GL here: " << look_.error();
    ASSERT_NO_FATAL_FAILURE(RunnerTest::SetUp());
    if (!runtime_->render() || !runtime_->renderError().empty()) GTEST_SKIP() << runtime_->renderError();
    // The city look, as the track sets it.
    mz::RenderSettings::skybox = mz::RenderResources::FindMaterial("SkyCity");
    mz::RenderSettings::fog = true;
    mz::RenderSettings::fogColor = mz::Color::Hex(0xc4e4f7);
    mz::RenderSettings::fogStartDistance = 70;
    mz::RenderSettings::fogEndDistance = 130;
    mz::RenderSettings::ambientSkyColor = mz::Color::Hex(0xcfe3fa);
    mz::RenderSettings::ambientGroundColor = mz::Color::Hex(0xb8a888);
    mz::RenderSettings::ambientIntensity = 0.66f;
  }
  void TearDown() override {
    if (runtime_) RunnerTest::TearDown();
    mz::RenderSettings::Reset();
    look_.Close();
  }
  GameRuntime::Options RuntimeOptions() override { return {.drawing = true}; }

  /// Draws the next frame, keeps it as look/<name>.png and returns it.
  mz::Picture Shot(const std::string& name) {
    Frames(1);
    return look_.Keep(MZ_LOOK_DIR, name);
  }

  /// A run on a still road with the diamond rows of U03 (between U00 and U01), seen from behind,
  /// its rows laid out as a run lays them.
  void RunOnDiamondRows() {
    auto laid = LayRoad({"U00", "U03", "U01"}, -10);
    conveyor_->speed = 0;
    CameraBehindTheRunner();
    StartRun();
    for (mz::SceneObject* chunk : laid) {
      auto* info = chunk->GetComponent<TerrainInformation>();
      info->GetStart();
      info->Restart(false);
    }
  }

  /// The menu camera's move behind the runner, played to its end.
  void CameraBehindTheRunner() {
    parts_.camera->GetComponent<mz::Animator>()->SetTrigger("TriPlay");
    Seconds(1.4f);
  }

  /// Pixels of the picture close to `rgb` within the box (fractions of the picture, y from the top).
  static int CountNear(const mz::Picture& p, unsigned rgb, float x0, float y0, float x1, float y1, int tolerance = 60) {
    return mztest::LookWindow::CountNear(p, rgb, x0, y0, x1, y1, tolerance);
  }

  mztest::LookWindow look_{kWidth, kHeight};
};

constexpr unsigned kHoodie = 0xff6a2b;  // the runner's top, lit from the front-left it reads darker
constexpr unsigned kChaserTop = 0x2b3f7a;

TEST_F(RunnerLook, RunJumpRollAndCrash) {
  auto laid = LayRoad({"U01", "U03", "U02", "U06", "U01"}, -30);
  // Nothing collects the coins yet: they would hang in front of the camera after a crash.
  for (mz::SceneObject* chunk : laid) chunk->GetChild("Coins")->SetActive(false);
  mz::Picture menu = Shot("00_menu");
  EXPECT_GT(CountNear(menu, kHoodie, 0.2f, 0.2f, 0.8f, 0.9f, 90), 100) << "the runner stands in the menu view";

  // The menu camera moves behind the runner, and the run starts.
  CameraBehindTheRunner();
  StartRun();
  Seconds(0.6f);
  mz::Picture run = Shot("01_run");
  EXPECT_GT(CountNear(run, kHoodie, 0.35f, 0.45f, 0.65f, 0.9f, 90), 150) << "the runner in the lower middle";
  EXPECT_GT(CountNear(run, kChaserTop, 0.0f, 0.6f, 0.6f, 1.0f, 60), 80) << "a new run starts with the chaser near";

  hero().MoveLeft(true);
  Frames(4);
  Shot("02_step_left");
  Seconds(0.4f);
  hero().MoveUp(true);
  Seconds(0.25f);
  mz::Picture jump = Shot("03_jump");
  Seconds(0.3f);
  Shot("04_fall");
  Seconds(0.5f);
  hero().MoveDown(true);
  Seconds(0.2f);
  mz::Picture roll = Shot("05_roll");
  EXPECT_GT(CountNear(jump, kHoodie, 0.2f, 0.2f, 0.8f, 0.9f, 90), 100);
  EXPECT_GT(CountNear(roll, kHoodie, 0.2f, 0.3f, 0.8f, 0.95f, 90), 60);
  Seconds(0.6f);

  // Back to the middle and into the low barrier of U02.
  hero().MoveRight(true);
  Until([&] { return Modules::statusGame != StatusGame::play; }, 6);
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  Seconds(0.35f);
  Shot("06_crash_front");
  Seconds(0.7f);
  Shot("07_crash_front_down");
}

TEST_F(RunnerLook, DiamondsShowTakenAndPulledByTheMagnet) {
  RunOnDiamondRows();
  conveyor_->speed = 30;
  Seconds(0.3f);
  mz::Picture row = Shot("10_diamond_row");
  constexpr unsigned kGem = 0xffd23f;
  EXPECT_GT(CountNear(row, kGem, 0.35f, 0.3f, 0.65f, 0.7f, 90), 100) << "the row ahead in the runner's lane";
  Seconds(0.5f);
  Shot("11_diamond_row_taken");
  EXPECT_GT(Modules::coinPlayer, 0);
  // The magnet power-up: every lane's diamonds fly in.
  Modules::useMagnet = true;
  AddMagnet(hero().gameObject(), TypeMagnet::magnet);
  const int before = Modules::coinPlayer;
  Until([&] { return scene().FindComponent<MoveToMagnet>() != nullptr; }, 2);
  Frames(2);
  Shot("12_magnet_pull");
  Frames(4);
  Shot("13_magnet_pull_later");
  Seconds(1.2f);
  EXPECT_GT(Modules::coinPlayer, before) << "the side lanes' diamonds were pulled";
}

TEST_F(RunnerLook, TheWornMagnetAndTheDoubleDiamonds) {
  RunOnDiamondRows();
  Modules::matCoinDouble = std::make_shared<mz::Material>(mz::Shader::kLit, mz::Color::Hex(0xFF4FD8));
  hero().RunFunctionItem(TypeItems::doubleCoin, 0, false);
  hero().RunFunctionItem(TypeItems::magnet, 0, false);
  conveyor_->speed = 30;
  Seconds(0.3f);
  mz::Picture p = Shot("14_magnet_worn_double_diamonds");
  EXPECT_GT(CountNear(p, 0xE63946, 0.3f, 0.45f, 0.75f, 0.85f, 70), 20) << "the red magnet in the runner's hand";
  EXPECT_GT(CountNear(p, 0xFF4FD8, 0.2f, 0.2f, 0.8f, 0.8f, 90), 100) << "the diamonds wear the double look";
  Modules::matCoinDouble = nullptr;
}

TEST_F(RunnerLook, ThrownBackAtTheScreenCracksTheGlass) {
  LayRoad({"U03", "U01"}, -50);
  conveyor_->speed = 0;
  CameraBehindTheRunner();
  StartRun();
  PutInLane(-1);
  Modules::distanceEnemy = 2;
  Seconds(0.3f);
  hero().MoveLeft(true);  // two wall pieces meet here: bounced into the second one
  Until([&] { return Modules::statusGame != StatusGame::play; }, 1);
  Seconds(0.3f);
  Shot("08_thrown_back");
  Until([&] { return parts_.panelCrackGlass->activeSelf(); }, 3);
  Frames(2);
  mz::Picture crack = Shot("09_cracked_glass");
  EXPECT_GT(CountNear(crack, 0xffffff, 0.3f, 0.3f, 0.8f, 0.6f, 40), 400) << "white cracks over the view";
}

TEST_F(RunnerLook, CaughtByTheChaser) {
  LayRoad({"U03", "U01"}, -25);
  CameraBehindTheRunner();
  StartRun();
  conveyor_->speed = 0;
  PutInLane(-1);
  hero().MoveLeft(true);  // a wall bump in the first seconds of a run, with the chaser near, is a catch
  Until([&] { return Modules::statusGame != StatusGame::play; }, 1);
  Seconds(0.6f);
  mz::Picture caught = Shot("10_caught");
  EXPECT_GT(CountNear(caught, kChaserTop, 0.1f, 0.3f, 0.9f, 1.0f, 60), 80);
}

}  // namespace
}  // namespace runnertest
