#pragma once
// The runner on real track chunks: the game's runtime (physics, the drawing-free renderer, the
// interface), an empty preference store in a temporary folder, the main scene's runner parts
// (camera, hero "001", chaser, input, cracked glass) and chunk templates from content/track laid one
// after another along z. A small conveyor moves the laid chunks towards the runner as the track
// does, at a fixed speed times the world multiplier, so a stumble stops it the same way.
//
//   LayRoad({"U03", "U02"}, -20);   // U03 from z = -20, U02 right after it
//   StartRun();                     // play, runner restarted on lane 0
//   Swipe(Dir::kLeft);              // a real swipe through the input component
//   Seconds(0.5f);
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/runner/camera_controller.h"
#include "game/runner/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/runner/runner_hooks.h"
#include "game/runner/runner_setup.h"
#include "game/scenes/game_runtime.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "tests/game/game_runtime_fixture.h"

namespace runnertest {

using mztest::kFrame;

/// Moves the laid chunks towards the runner, after every frame step, as the track does.
class Conveyor : public mz::Component {
  MZ_COMPONENT(Conveyor)

 public:
  std::vector<mz::Ref<mz::SceneObject>> chunks;
  float speed = 30;  // units per second at world multiplier 1

  void LateUpdate() override {
    if (Modules::statusGame != StatusGame::play) return;
    const float step = speed * Modules::speedAddMoreUse * mz::Time::deltaTime;
    for (auto& c : chunks)
      if (c) {
        mz::Vector3 p = c->transform().position();
        c->transform().SetPosition({p.x, p.y, p.z - step});
      }
  }
};

enum class Dir { kLeft, kRight, kUp, kDown };

class RunnerTest : public mztest::GameRuntimeTest {
 protected:
  void SetUp() override {
    mz::Random::Seed(77);
    ASSERT_NO_FATAL_FAILURE(GameRuntimeTest::SetUp());
    Modules::gameGuide = "NO";
    Modules::timeSaveMeLatest = -1000;  // no revive yet (a fresh process's clock starts near it)
    parts_ = AddRunnerToScene(scene());
    conveyor_ = scene().CreateObject("Conveyor")->AddComponent<Conveyor>();
    Frames(1);
  }

  HeroController& hero() { return *parts_.hero; }
  EnemyController& enemy() { return *parts_.enemy; }
  CameraController& camera() { return *parts_.camera->GetComponent<CameraController>(); }

  // ---- track -----------------------------------------------------------------------------------

  static std::string TrackDir() {
    const char* src = std::getenv("MZ_SOURCE_DIR");
    return std::string(src && *src ? src : MZ_SOURCE_DIR_BUILT_IN) + "/content/track";
  }

  /// Lays the chunks of `codes` one after another, the first starting at z = `zStart`.
  std::vector<mz::SceneObject*> LayRoad(const std::vector<std::string>& codes, float zStart) {
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(TrackDir() + "/catalogue.json"));
    std::vector<mz::SceneObject*> laid;
    float z = zStart;
    for (const std::string& code : codes) {
      std::string file;
      for (const auto& t : catalogue["terrains"])
        if (t["name"] == code) file = t["file"];
      EXPECT_FALSE(file.empty()) << code;
      mz::PrefabLoad load = mz::LoadPrefabFile(TrackDir() + "/" + file, scene());
      EXPECT_TRUE(load.root) << load.error;
      if (!load.root) continue;
      const float length = load.root->GetComponent<TerrainInformation>()->lengthTerrain;
      load.root->transform().SetPosition({0, 0, z + length * 0.5f});
      z += length;
      conveyor_->chunks.emplace_back(load.root);
      laid.push_back(load.root);
    }
    return laid;
  }

  /// The world position of a named descendant of a laid chunk.
  static mz::Vector3 PositionOf(mz::SceneObject* chunk, const char* path) {
    mz::SceneObject* o = chunk->GetChild(path);
    EXPECT_TRUE(o) << path;
    return o ? o->transform().position() : mz::Vector3{};
  }

  // ---- the run ---------------------------------------------------------------------------------

  /// Play, as a run starts: the runner restarted on lane 0 and settled on the ground, the chaser after it.
  void StartRun() {
    Modules::statusGame = StatusGame::play;
    hero().transform()->SetEulerAngles({0, 0, 0});  // the intro turns the runner to the track
    hero().ReStart(0);
    enemy().ReStart(false);
    Frames(3);
  }

  /// Puts the runner in a lane at once, at rest.
  void PutInLane(int lane) {
    hero().numberLaneOld = hero().numberLaneNew = lane;
    const mz::Vector3 p{hero().moveLeftRight * static_cast<float>(lane), hero().transform()->position().y, 0};
    hero().transform()->SetPosition(p);
    hero().oldPointBefore = p;
  }

  /// A swipe of a fifth of the screen through the input component, over three frames.
  void Swipe(Dir d) {
    const float dx = d == Dir::kLeft ? -110.0f : d == Dir::kRight ? 110.0f : 0.0f;
    const float dy = d == Dir::kUp ? 190.0f : d == Dir::kDown ? -190.0f : 0.0f;
    DragBy({dx, dy});
  }

  float X() { return hero().transform()->position().x; }
  float Y() { return hero().transform()->position().y; }

  RunnerParts parts_;
  Conveyor* conveyor_ = nullptr;
};

}  // namespace runnertest
