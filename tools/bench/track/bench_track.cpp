// Track benchmarks on the real content of content/track:
//   - building the pools of the whole catalogue (one instance per fixed step in the game; here as
//     fast as the steps can run), with the instances and fixed steps it takes;
//   - the memory the built pools hold;
//   - one frame of the running track (the track's step, the spread resets of freshly laid chunks,
//     the physics world taking recycled colliders in and out) against the 16.7 ms frame budget.
// Run the Release build on one core: taskset -c 0 ./bench_track
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/register_render_components.h"
#include "game/state/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_catalogue.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "game/track/track_setup.h"
#include "tools/bench/bench_min_time.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

size_t HeapInUse() { return mallinfo2().uordblks; }

/// An engine with the physics world, the track's components and the included templates loaded.
struct TrackWorld {
  mz::Engine engine;
  mz::PhysicsWorld physics;
  CreatePoolTerrains* pool = nullptr;
  TerrainCatalogue catalogue;
  std::string folder;

  TrackWorld() {
    Modules::ResetToInitialValues();
    engine.AddModule(&physics);
    mz::RegisterPhysicsComponents();
    mz::RegisterRenderComponents();
    RegisterTrackComponents();
    folder = TrackContentDir();
    std::string error;
    auto c = TerrainCatalogue::Load(folder, &error);
    if (!c) {
      std::fprintf(stderr, "bench_track: %s\n", error.c_str());
      std::exit(1);
    }
    catalogue = *c;
    mz::SceneObject* holder = engine.activeScene().CreateObject("PoolTerrains");
    pool = holder->AddComponent<CreatePoolTerrains>();
    mz::SceneObject* templates = engine.activeScene().CreateObject("Templates", &holder->transform());
    templates->SetActive(false);
    error = LoadIncludedTerrains(*pool, catalogue, folder, templates);
    if (!error.empty()) {
      std::fprintf(stderr, "bench_track: %s\n", error.c_str());
      std::exit(1);
    }
    Modules::poolTerrains = holder;
    engine.Frame(1.0f / 60.0f);
  }
  ~TrackWorld() { engine.RemoveModule(&physics); }

  /// Builds every pool; the fixed steps it took.
  int Build() {
    pool->CallStart();
    int steps = 0;
    while (!pool->built()) {
      engine.Frame(mz::Time::fixedDeltaTime);
      ++steps;
    }
    return steps;
  }

  void DestroyPools() {
    for (auto& scene : pool->listUseTerrain)
      for (auto& t : scene.listTerrain)
        if (t) mz::Destroy(t->gameObject());
    pool->listUseTerrain.clear();
    engine.FlushDestroyed();
  }
};

TrackWorld& World() {
  static std::unique_ptr<TrackWorld> world;
  if (!world) {
    mz::PreferenceStore::Open("/tmp/bench_track_prefs.json");
    world = std::make_unique<TrackWorld>();
  }
  return *world;
}

void BM_BuildPoolsOfTheCatalogue(benchmark::State& state) {
  TrackWorld& w = World();
  int steps = 0;
  for (auto _ : state) {
    steps = w.Build();
    state.PauseTiming();
    w.DestroyPools();
    state.ResumeTiming();
  }
  state.counters["instances"] = static_cast<double>(w.pool->totalObject);
  state.counters["fixed_steps"] = steps;
  state.counters["per_instance"] =
      benchmark::Counter(static_cast<double>(w.pool->totalObject), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
  // In the game one instance is made per fixed step of 0.02 s.
  state.counters["loading_bar_s"] = w.pool->totalObject * mz::Time::fixedDeltaTime;
}
BENCHMARK(BM_BuildPoolsOfTheCatalogue)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MemoryOfTheBuiltPools(benchmark::State& state) {
  TrackWorld& w = World();
  size_t bytes = 0;
  size_t objects = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    w.Build();
    bytes = HeapInUse() - before;
    state.PauseTiming();
    objects = 0;
    for (auto& scene : w.pool->listUseTerrain)
      for (auto& t : scene.listTerrain)
        if (t) {
          std::vector<mz::Transform*> stack{&t->gameObject()->transform()};
          while (!stack.empty()) {
            mz::Transform* tr = stack.back();
            stack.pop_back();
            ++objects;
            for (int i = 0; i < tr->childCount(); ++i) stack.push_back(tr->GetChild(i));
          }
        }
    w.DestroyPools();
    state.ResumeTiming();
  }
  state.counters["pool_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["bytes_per_object"] = objects ? static_cast<double>(bytes) / static_cast<double>(objects) : 0;
}
BENCHMARK(BM_MemoryOfTheBuiltPools)->Unit(benchmark::kMillisecond)->Iterations(1);

/// One frame of a run at full speed on a normal scene: the track moves its chunks and recycles one
/// every few frames, each laid chunk spreads its reset over the next frames, the physics world
/// takes the recycled colliders in and out.
void BM_TrackFrameWhileRunning(benchmark::State& state) {
  TrackWorld& w = World();
  if (w.pool->listUseTerrain.empty()) w.Build();
  static TerrainController* track = nullptr;
  if (!track) {
    track = w.engine.activeScene().CreateObject("Track")->AddComponent<TerrainController>();
    track->listIndexScenesNormal = w.catalogue.IndexesOf(TerrainSceneKind::normal);
    track->maxShowTerrainFront = 5;
    track->numEditSpeed = 40;
    w.engine.Frame(1.0f / 60.0f);
  }
  Modules::gameGuide = "NO";
  Modules::indexTypeTerrain = static_cast<int>(state.range(0));
  Modules::indexRunTerrain = 0;
  track->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = Modules::maxSpeedGame = 1.58f;  // the cap: the most recycling a run sees
  double worst = 0, total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    w.engine.Frame(1.0f / 60.0f);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (frames > 10) worst = std::max(worst, ms);
    total += ms;
    ++frames;
  }
  Modules::statusGame = StatusGame::menu;
  state.counters["worst_frame_ms"] = worst;
  state.counters["budget_share_pct"] = frames ? total / static_cast<double>(frames) / kFrameBudgetMs * 100.0 : 0;
}
BENCHMARK(BM_TrackFrameWhileRunning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(mz::bench::MinTime(3.0));

}  // namespace

BENCHMARK_MAIN();
