// Engine core benchmarks.
//
//   EngineFrame/10000          one Engine::Frame (one fixed step) over 10,000 components whose
//                              Update does a trivial amount of work
//   PlainUpdateLoop/10000      the same components' Update called in a plain loop
//   EngineFrameAllSteps/10000  a frame over components doing that work in FixedUpdate, Update and
//                              LateUpdate
//   PlainThreeWalks/10000      the same three calls per component in plain loops
//   EngineFrameIdle/10000      a frame over components that override no step
//   Instantiate200           a copy of a 200-object prefab with three components on each object
//   FramePendingInvokes/N    a frame with N delayed calls waiting (N = 0 is the baseline)
//   FramePendingRoutines/N   a frame with N routines waiting on scaled seconds
//
// The frame and the plain loops run over the very same components, so memory layout and call
// targets match; the plain loops live in plain_loops.cpp, where only `Component*` is visible.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "plain_loops.h"

namespace mz::bench {
namespace {

// ---- the per-frame step -------------------------------------------------------------------------

// A trivial amount of work in Update: turn by the frame time.
class Spinner : public Component {
  MZ_COMPONENT(Spinner)
 public:
  float angle = 0;
  float speed = 90;
  void Update() override {
    angle += speed * Time::deltaTime;
    if (angle > 360) angle -= 360;
  }
};

// The same work in each of the three steps a frame walks.
class BusySpinner : public Component {
  MZ_COMPONENT(BusySpinner)
 public:
  float angle = 0;
  float speed = 90;
  void FixedUpdate() override { Turn(); }
  void Update() override { Turn(); }
  void LateUpdate() override { Turn(); }

 private:
  void Turn() {
    angle += speed * Time::deltaTime;
    if (angle > 360) angle -= 360;
  }
};

// Takes part in the frame but overrides no step (a marker, a collider's data).
class Idle : public Component {
  MZ_COMPONENT(Idle)
};

template <class C>
struct StepScene {
  Engine engine;
  std::vector<Component*> components;
  explicit StepScene(int64_t n) {
    components.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) components.push_back(CreateObject("Stepper")->AddComponent<C>());
    engine.Frame(0.02f);  // every Start has run
  }
};

template <class C>
void EngineFrame(benchmark::State& state) {
  StepScene<C> s(state.range(0));
  for (auto _ : state) s.engine.Frame(0.02f);  // 0.02 s: exactly one fixed step per frame
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EngineFrame<Spinner>)->Name("EngineFrame")->Arg(10000);
BENCHMARK(EngineFrame<BusySpinner>)->Name("EngineFrameAllSteps")->Arg(10000);
BENCHMARK(EngineFrame<Idle>)->Name("EngineFrameIdle")->Arg(10000);

void PlainUpdateLoop(benchmark::State& state) {
  StepScene<Spinner> s(state.range(0));
  for (auto _ : state) {
    PlainUpdates(s.components);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainUpdateLoop)->Arg(10000);

void PlainThreeWalks(benchmark::State& state) {
  StepScene<BusySpinner> s(state.range(0));
  for (auto _ : state) {
    mz::bench::PlainThreeWalks(s.components);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainThreeWalks)->Arg(10000);

// ---- Instantiate ------------------------------------------------------------------------------------

class Body : public Component {
  MZ_COMPONENT(Body)
 public:
  Vector3 size = {1, 1, 1};
  float mass = 1;
  int lane = 0;
  std::string label = "body";
  Ref<SceneObject> anchor;
  void Visit(FieldVisitor& v) override {
    v("size", size);
    v("mass", mass);
    v("lane", lane);
    v("label", label);
    v("anchor", anchor);
  }
};

class Link : public Component {
  MZ_COMPONENT(Link)
 public:
  Ref<Body> next;
  std::vector<Ref<SceneObject>> neighbours;
  void Visit(FieldVisitor& v) override {
    v("next", next);
    v("neighbours", neighbours);
  }
};

class Marker : public Component {
  MZ_COMPONENT(Marker)
 public:
  int value = 0;
  void Visit(FieldVisitor& v) override { v("value", value); }
};

// A root, 9 rows of 21 items and one extra child: 200 objects, each with Body, Link and Marker.
SceneObject* BuildChunk(SceneObject* outside) {
  std::vector<SceneObject*> all;
  SceneObject* root = CreateObject("Chunk");
  all.push_back(root);
  for (int r = 0; r < 9; ++r) {
    SceneObject* row = CreateObject("Row" + std::to_string(r), &root->transform());
    all.push_back(row);
    for (int i = 0; i < 21; ++i) {
      SceneObject* item = CreateObject("Item" + std::to_string(i), &row->transform());
      item->transform().SetLocalPosition({float(i % 3) * 5 - 5, 0, float(i) * 2});
      all.push_back(item);
    }
  }
  all.push_back(CreateObject("Extra", &root->transform()));
  std::vector<Body*> bodies;
  for (SceneObject* o : all) {
    auto* b = o->AddComponent<Body>();
    b->anchor = root;
    bodies.push_back(b);
    o->AddComponent<Link>();
    o->AddComponent<Marker>()->value = static_cast<int>(bodies.size());
  }
  for (size_t i = 0; i < all.size(); ++i) {
    auto* l = all[i]->GetComponent<Link>();
    l->next = bodies[(i + 1) % bodies.size()];
    l->neighbours = {all[i]->parentObject(), root, outside};
  }
  return root;
}

void Instantiate200(benchmark::State& state) {
  Engine engine;
  ComponentRegistry::Add<Body>();
  ComponentRegistry::Add<Link>();
  ComponentRegistry::Add<Marker>();
  SceneObject* outside = CreateObject("Outside");
  SceneObject* chunk = BuildChunk(outside);
  for (auto _ : state) {
    SceneObject* copy = Instantiate(chunk);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    Destroy(copy);
    engine.FlushDestroyed();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(Instantiate200)->Unit(benchmark::kMicrosecond);

// ---- waiting delayed calls and routines -------------------------------------------------------------

class Waiter : public Component {
  MZ_COMPONENT(Waiter)
 public:
  int pings = 0;
  void Ping() { ++pings; }
  Routine Wait() { co_await Seconds(1e9); }
};

struct WaiterScene {
  Engine engine;
  std::vector<Waiter*> waiters;
  WaiterScene() {
    for (int i = 0; i < 100; ++i) waiters.push_back(CreateObject("Waiter")->AddComponent<Waiter>());
    engine.Frame(0.02f);
  }
};

void FramePendingInvokes(benchmark::State& state) {
  WaiterScene s;
  for (int i = 0; i < state.range(0); ++i) s.waiters[i % 100]->Invoke(&Waiter::Ping, 1e6f + float(i));
  for (auto _ : state) s.engine.Frame(0.02f);
  if (s.engine.pendingInvokeCount() != static_cast<size_t>(state.range(0))) state.SkipWithError("calls were lost");
}
BENCHMARK(FramePendingInvokes)->Arg(0)->Arg(10000);

void FramePendingRoutines(benchmark::State& state) {
  WaiterScene s;
  for (int i = 0; i < state.range(0); ++i) s.waiters[i % 100]->StartCoroutine(s.waiters[i % 100]->Wait());
  for (auto _ : state) s.engine.Frame(0.02f);
  if (s.engine.runningRoutineCount() != static_cast<size_t>(state.range(0))) state.SkipWithError("routines were lost");
}
BENCHMARK(FramePendingRoutines)->Arg(0)->Arg(10000);

}  // namespace
}  // namespace mz::bench

BENCHMARK_MAIN();
