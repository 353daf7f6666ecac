#pragma once
// The game's runtime as the scenario tests start it: Modules, TaskData and the runner's hooks at
// their initial values, an empty preference store in a temporary folder, the input on a 540 x 960
// screen, the engine with the game's modules and every component type. Frames step at 60 a second
// with the input's frame begun first, as the game's loop does.
//
// A fixture fixes what it needs fixed (device, random seed, its hooks) before this SetUp, and loads
// scenes or lays its objects after it:
//
//   void SetUp() override {
//     mz::Random::Seed(77);
//     ASSERT_NO_FATAL_FAILURE(GameRuntimeTest::SetUp());
//     RegisterGameScenes();
//   }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "game/runner/runner_hooks.h"
#include "game/scenes/game_runtime.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"
#include "game/track/terrain_controller.h"
#include "tests/support/temp_dir.h"

namespace mztest {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-game"));
    mz::Time::Reset();
    Modules::ResetToInitialValues();
    TaskData::ResetToInitialValues();
    RunnerHooks::ResetAll();
    mz::PreferenceStore::Open(dir_.path() + "/prefs.json");
    mz::Input::Reset();
    mz::Input::SetScreenSize(540, 960);
    runtime_ = std::make_unique<GameRuntime>(RuntimeOptions());
    RegisterGameComponents();
  }

  void TearDown() override {
    runtime_.reset();
    RunnerHooks::ResetAll();
    TerrainController::getGroundNear = nullptr;
    Modules::ResetToInitialValues();
    TaskData::ResetToInitialValues();
    mz::Input::Reset();
    mz::PreferenceStore::Close();
    dir_.Remove();
  }

  /// Drawing tests open a window first and ask for GL drawing here.
  virtual GameRuntime::Options RuntimeOptions() { return {}; }

  mz::Scene& scene() { return runtime_->engine().activeScene(); }

  /// One frame; `input` gives that frame's events (pointer, keys, pad) once the input's frame has begun.
  template <class F>
  void Frame(F input) {
    mz::Input::BeginFrame();
    input();
    runtime_->engine().Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame([] {});
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  /// Runs frames until `done` holds (at most `limit` seconds of frames); the seconds it took.
  template <class F>
  float Until(F done, float limit = 5) {
    int frames = 0;
    while (!done() && static_cast<float>(frames) * kFrame < limit) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }

  /// A tap at a window position (pixels, origin bottom left): down and up, a frame each.
  void ClickAt(mz::Vector2 at) {
    Frame([&] { mz::Input::PointerDown(at); });
    Frame([&] { mz::Input::PointerUp(at); });
  }

  /// A drag from the middle of the screen by `by` pixels: down, move and up, a frame each.
  /// `beforeUp` runs between the move's frame and the up's, to see what the move did.
  template <class F>
  void DragBy(mz::Vector2 by, F beforeUp) {
    const mz::Vector2 from{270, 480};
    Frame([&] { mz::Input::PointerDown(from); });
    Frame([&] { mz::Input::PointerMove(from + by); });
    beforeUp();
    Frame([&] { mz::Input::PointerUp(from + by); });
  }
  void DragBy(mz::Vector2 by) {
    DragBy(by, [] {});
  }

  TempDir dir_;
  std::unique_ptr<GameRuntime> runtime_;
};

}  // namespace mztest
