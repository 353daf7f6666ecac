#pragma once
// The track in a fresh engine: an empty preference store in a temporary folder, Modules at its
// initial values, the track, physics and render components registered, and helpers that load the
// real chunk templates of content/track and build pools from them the way the loading scene does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_catalogue.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "game/track/track_setup.h"
#include "tests/support/temp_dir.h"

namespace tracktest {

/// Physics and render components for prefab loading (track_fixture.cpp keeps their headers apart).
void RegisterEngineComponents();

/// The content folder of the source tree ($MZ_SOURCE_DIR, else the tree these tests were built from).
inline std::string ContentDir() {
  const char* src = std::getenv("MZ_SOURCE_DIR");
  return std::string(src && *src ? src : MZ_TEST_SOURCE_DIR) + "/content/track";
}

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-track"));
    mz::Time::Reset();
    Modules::ResetToInitialValues();
    Modules::myAsset.reset();
    mz::PreferenceStore::Open(dir_.path() + "/prefs.json");
    engine_ = std::make_unique<mz::Engine>();
    RegisterEngineComponents();
    RegisterTrackComponents();
    mz::Random::Seed(1234);
  }

  void TearDown() override {
    engine_.reset();
    Modules::myAsset.reset();
    Modules::getPointRunTerrain = nullptr;
    mz::PreferenceStore::Close();
    dir_.Remove();
  }

  mz::Engine& engine() { return *engine_; }
  mz::Scene& scene() { return engine_->activeScene(); }

  void RunFrames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine_->Frame(dt);
  }

  const TerrainCatalogue& catalogue() {
    if (!catalogue_) {
      std::string error;
      catalogue_ = TerrainCatalogue::Load(ContentDir(), &error);
      EXPECT_TRUE(catalogue_) << error;
    }
    return *catalogue_;
  }

  /// A pool holder with its loader, as the loading scene makes it (published to Modules).
  CreatePoolTerrains* MakePoolHolder() {
    mz::SceneObject* holder = scene().CreateObject("PoolTerrains");
    auto* pool = holder->AddComponent<CreatePoolTerrains>();
    templates_ = scene().CreateObject("Templates", &holder->transform());
    templates_->SetActive(false);
    Modules::poolTerrains = holder;
    return pool;
  }

  /// Loads the real template of `code` (from content/track) asleep under the holder's templates.
  TerrainInformation* LoadTemplate(CreatePoolTerrains& pool, const std::string& code) {
    for (const auto& t : catalogue().terrains) {
      if (t.name != code) continue;
      mz::PrefabLoad load = mz::LoadPrefabFile(ContentDir() + "/" + t.file, scene(), &templates_->transform());
      EXPECT_TRUE(load.root) << load.error;
      if (!load.root) return nullptr;
      auto* info = load.root->GetComponent<TerrainInformation>();
      pool.listNameTerrain.push_back(code);
      pool.listTypeTerrain.emplace_back(info);
      pool.listLocalTerrain.emplace_back(info);
      return info;
    }
    ADD_FAILURE() << "no template " << code;
    return nullptr;
  }

  /// A loader whose scenes are the given code lists, made of real templates, built to the end one
  /// instance per fixed step.
  CreatePoolTerrains* BuildPools(const std::vector<std::vector<std::string>>& scenes) {
    CreatePoolTerrains* pool = MakePoolHolder();
    std::vector<std::string> loaded;
    for (const auto& codes : scenes) {
      pool->listSceneTerrain.emplace_back(codes);
      for (const auto& c : codes)
        if (std::find(loaded.begin(), loaded.end(), c) == loaded.end()) {
          loaded.push_back(c);
          LoadTemplate(*pool, c);
        }
    }
    RunFrames(1);
    pool->StartLoading();
    for (int i = 0; i < 10000 && !pool->built(); ++i) engine_->Frame(mz::Time::fixedDeltaTime);
    EXPECT_TRUE(pool->built());
    return pool;
  }

  /// The track controller on its own object, tuned like the content's, over the given pools.
  TerrainController* MakeTrack(std::vector<int> normal, std::vector<int> bonus = {}, std::vector<int> temple = {}) {
    auto* track = scene().CreateObject("Track")->AddComponent<TerrainController>();
    track->listIndexScenesNormal = std::move(normal);
    track->listIndexScenesBonus = std::move(bonus);
    track->listIndexScenesTemple = std::move(temple);
    track->numEditSpeed = 40;
    track->maxShowTerrainFront = 4;
    track->maxShowTerrainBack = 4;
    RunFrames(1);  // Start
    return track;
  }

  mztest::TempDir dir_;
  std::unique_ptr<mz::Engine> engine_;
  std::optional<TerrainCatalogue> catalogue_;
  mz::SceneObject* templates_ = nullptr;
};

/// The codes of the laid chunks, in list order.
inline std::vector<std::string> LaidCodes(const TerrainController& t) {
  std::vector<std::string> out;
  for (const auto& c : t.listShowTerrain) out.push_back(c ? c->codeTerrain : "?");
  return out;
}

inline float ChunkZ(const mz::Ref<TerrainInformation>& t) { return t->transform()->position().z; }

}  // namespace tracktest
