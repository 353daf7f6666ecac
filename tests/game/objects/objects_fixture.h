#pragma once
// Track objects in a fresh engine with a physics world: Modules at its initial values with the
// tutorial done, a runner standing at the origin, a fixed random seed, and helpers that build a
// small obstacle or a trap in a chunk holder at a given distance ahead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/register_anim_components.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/register_render_components.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "game/objects/barrier_controller.h"
#include "game/objects/register_objects_components.h"
#include "game/state/modules.h"
#include "game/state/task_data.h"
#include "tests/support/temp_dir.h"

namespace objectstest {

class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-objects"));
    mz::Time::Reset();
    Modules::ResetToInitialValues();
    Modules::gameGuide = "NO";
    Modules::listMaterTrain.clear();
    mz::PreferenceStore::Open(dir_.path() + "/prefs.json");
    engine_ = std::make_unique<mz::Engine>();
    mz::RegisterPhysicsComponents();
    mz::RegisterAnimComponents();
    mz::RegisterRenderComponents();
    mz::RegisterUiComponents();
    RegisterObjectsComponents();
    physics_ = std::make_unique<mz::PhysicsWorld>();
    engine_->AddModule(physics_.get());
    mz::Random::Seed(77);
    runner_ = scene().CreateObject("Runner");
    Modules::mainCharacter = runner_;
    chunk_ = scene().CreateObject("Chunk");
  }

  void TearDown() override {
    engine_.reset();
    physics_.reset();
    Modules::mainCharacter = {};
    Modules::textCoinPlay = {};
    Modules::mesDiamondDeduction = {};
    Modules::containMesBoom = {};
    Modules::listMaterTrain.clear();
    mz::PreferenceStore::Close();
    dir_.Remove();
  }

  mz::Scene& scene() { return engine_->activeScene(); }
  void RunFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

  /// An obstacle of `length` whose centre stands `z` ahead of the runner in the lane at `x`.
  BarrierController* MakeObstacle(float z, float length = 1, float x = 0, const char* tag = "Barrier") {
    mz::SceneObject* o = scene().CreateObject("Obstacle", &chunk_->transform());
    o->SetTag(tag);
    o->transform().SetLocalPosition({x, 0, z});
    auto* b = o->AddComponent<BarrierController>();
    b->lengthBarrier = length;
    return b;
  }

  mztest::TempDir dir_;
  std::unique_ptr<mz::Engine> engine_;
  std::unique_ptr<mz::PhysicsWorld> physics_;
  mz::SceneObject* runner_ = nullptr;
  mz::SceneObject* chunk_ = nullptr;
};

}  // namespace objectstest
