// Physics benchmarks on a streaming track.
//
//   TrackStep         one physics step (sync of moved colliders, the simulation, contact
//                     dispatch): one dynamic runner on the ground, 15 chunks of 20 colliders
//                     moved towards it by 1.26 units (63 units/s), 150 pooled chunks switched off,
//                     a chunk recycled from the back to the front about every 32 steps
//   TrackFrame        the same through Engine::Frame, the track moved by a component's LateUpdate
//   TrackStepIdle     the same world when nothing moves (the floor of the step)
//
// The "frame_%" counter is the time per step as a share of a 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace mz::bench {
namespace {

constexpr int kActiveChunks = 15;
constexpr int kPooledChunks = 150;
constexpr float kChunkLength = 40;
constexpr float kStepAdvance = 1.26f;  // 63 units/s at 50 steps/s

/// Counts what the runner hears, so delivery has a receiver that does something.
class Counter : public Component {
  MZ_COMPONENT(Counter)
 public:
  int touches = 0, pickups = 0;
  void OnCollisionEnter(const Collision& c) override { touches += c.contactCount(); }
  void OnCollisionStay(const Collision& c) override { touches += c.contactCount(); }
  void OnTriggerEnter(Collider*) override { ++pickups; }
};

BoxCollider* Box(SceneObject* chunk, Vector3 at, Vector3 size, int layer, bool trigger = false) {
  SceneObject* o = CreateObject("Part", &chunk->transform());
  o->transform().SetLocalPosition(at);
  o->SetLayer(layer);
  auto* c = o->AddComponent<BoxCollider>();
  c->SetSize(size);
  c->SetTrigger(trigger);
  return c;
}

/// A chunk of 20 colliders: ground, two side walls, obstacles and a train in the side lanes,
/// coins in every lane (the middle row passes through the runner).
SceneObject* MakeChunk(int index) {
  SceneObject* chunk = CreateObject("Chunk" + std::to_string(index));
  using namespace physics_layers;
  Box(chunk, {0, -0.5f, 0}, {15, 1, kChunkLength}, kTerrain);
  Box(chunk, {-8, 2, 0}, {1, 4, kChunkLength}, kTerrain);
  Box(chunk, {8, 2, 0}, {1, 4, kChunkLength}, kTerrain);
  Box(chunk, {-5, 2, 5}, {3, 4, 16}, kBarrier);  // a train
  Box(chunk, {5, 0.75f, -10}, {3, 1.5f, 0.5f}, kBarrier);
  Box(chunk, {5, 0.75f, 10}, {3, 1.5f, 0.5f}, kBarrier);
  Box(chunk, {-5, 0.75f, -15}, {3, 1.5f, 0.5f}, kBarrier);
  Box(chunk, {5, 3, 0}, {3, 0.5f, 3}, kBarrier);  // a bar to roll under
  for (int i = 0; i < 12; ++i) {
    const float lane = static_cast<float>(i % 3 - 1) * 5;
    Box(chunk, {lane, 1, -18 + 3.0f * static_cast<float>(i)}, {1, 1, 0.2f}, kDefault, true);
  }
  return chunk;
}

struct Track {
  std::vector<SceneObject*> active;
  std::vector<SceneObject*> pool;
  float front = 0;  // z where the next chunk starts

  void Build() {
    for (int i = 0; i < kActiveChunks + kPooledChunks; ++i) {
      SceneObject* c = MakeChunk(i);
      if (i < kActiveChunks) {
        c->transform().SetPosition({0, 0, front + kChunkLength / 2});
        front += kChunkLength;
        active.push_back(c);
      } else {
        c->SetActive(false);
        pool.push_back(c);
      }
    }
  }

  /// Moves every laid chunk towards the runner and recycles the one that fell behind.
  void Advance() {
    for (SceneObject* c : active) c->transform().Translate({0, 0, -kStepAdvance}, true);
    front -= kStepAdvance;
    SceneObject* back = active.front();
    if (back->transform().position().z < -kChunkLength) {
      back->SetActive(false);
      pool.push_back(back);
      active.erase(active.begin());
      SceneObject* next = pool.front();
      pool.erase(pool.begin());
      next->transform().SetPosition({0, 0, front + kChunkLength / 2});
      next->SetActive(true);
      front += kChunkLength;
      active.push_back(next);
    }
  }
};

/// Moves the track in the late step, as the track controller does.
class TrackMover : public Component {
  MZ_COMPONENT(TrackMover)
 public:
  Track* track = nullptr;
  void LateUpdate() override { track->Advance(); }
};

SceneObject* MakeRunner() {
  SceneObject* runner = CreateObject("Runner");
  runner->SetLayer(physics_layers::kHero);
  auto* body = runner->AddComponent<Rigidbody>();
  body->SetFreezeRotation(true);
  body->SetInterpolate(true);
  SceneObject* part = CreateObject("Body", &runner->transform());
  part->SetLayer(physics_layers::kHero);
  part->transform().SetLocalPosition({0, 1, 0});
  part->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
  runner->AddComponent<Counter>();
  return runner;
}

/// Runs `step` once per iteration and records its share of a 60 Hz frame and the sub-steps taken.
template <class F>
void Measure(benchmark::State& state, PhysicsWorld& world, F&& step) {
  double subSteps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    step();
    subSteps += world.stats().lastSubSteps;
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  const double iterations = static_cast<double>(state.iterations());
  state.counters["frame_%"] = 100 * spent.count() / iterations / 16.7e-3;
  state.counters["substeps"] = subSteps / iterations;
}

void Report(benchmark::State& state, PhysicsWorld& world, SceneObject* runner) {
  const auto s = world.stats();
  state.counters["colliders"] = s.colliders;
  state.counters["pickups/step"] =
      benchmark::Counter(runner->GetComponent<Counter>()->pickups, benchmark::Counter::kAvgIterations);
  state.counters["runner_y"] = runner->transform().position().y;
}

void TrackStep(benchmark::State& state) {
  Engine engine;
  PhysicsWorld world;
  engine.AddModule(&world);
  Track track;
  track.Build();
  SceneObject* runner = MakeRunner();
  for (int i = 0; i < 100; ++i) {  // settle and warm the pools
    track.Advance();
    world.FixedStep(0.02f);
  }
  runner->GetComponent<Counter>()->pickups = 0;
  Measure(state, world, [&] {
    track.Advance();
    world.FixedStep(0.02f);
  });
  Report(state, world, runner);
}
BENCHMARK(TrackStep)->Unit(benchmark::kMicrosecond);

void TrackFrame(benchmark::State& state) {
  Engine engine;
  PhysicsWorld world;
  engine.AddModule(&world);
  Track track;
  track.Build();
  SceneObject* runner = MakeRunner();
  CreateObject("TrackController")->AddComponent<TrackMover>()->track = &track;
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
  runner->GetComponent<Counter>()->pickups = 0;
  Measure(state, world, [&] { engine.Frame(0.02f); });
  Report(state, world, runner);
}
BENCHMARK(TrackFrame)->Unit(benchmark::kMicrosecond);

void TrackStepIdle(benchmark::State& state) {
  Engine engine;
  PhysicsWorld world;
  engine.AddModule(&world);
  Track track;
  track.Build();
  SceneObject* runner = MakeRunner();
  for (int i = 0; i < 100; ++i) world.FixedStep(0.02f);
  Measure(state, world, [&] { world.FixedStep(0.02f); });
  Report(state, world, runner);
}
BENCHMARK(TrackStepIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mz::bench

BENCHMARK_MAIN();
