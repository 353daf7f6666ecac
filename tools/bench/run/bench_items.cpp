// One frame of the game's logic at its busiest with power-ups: the runner on a long jetpack flight
// (the air trail being fed and taken), the magnet worn and pulling 60 diamonds at once, and eight
// timer panels counting, in the real scenes, headless (no drawing). The figure to read is the share
// of the 16.7 ms of a 60 Hz frame.
//
//   taskset -c 0 ./bench_items
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "game/objects/item_information.h"
#include "game/objects/magnet_controller.h"
#include "game/objects/move_to_magnet.h"
#include "game/run/page_main_game.h"
#include "game/run/panel_show_use_item.h"
#include "game/runner/hero_controller.h"
#include "game/scenes/game_runtime.h"
#include "game/state/modules.h"
#include "tools/bench/bench_min_time.h"

namespace {

// Every step hands the engine this same span, however long the frame really took, so game time per
// frame does not depend on the machine's speed.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr int kPulled = 60;

// Depth-first, parent before children: the first match wins. A hidden object ends the search of
// its whole branch, so a button of the same name on a closed page is not found.
mz::SceneObject* FindShown(mz::SceneObject* o, const std::string& name) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->name() == name) return o;
  for (int i = 0; i < o->childCount(); ++i)
    if (mz::SceneObject* f = FindShown(o->GetChild(i), name)) return f;
  return nullptr;
}

// The constructor plays the game from boot to a run with every power-up on; after that Frame keeps
// the load steady. The objects pointed to belong to the scene, so these pointers are good only
// while that scene stays loaded.
struct BusyRun {
  std::string dir;
  // As a member it is built before the constructor's body, which already works with the engine.
  GameRuntime runtime{{}};
  std::vector<mz::SceneObject*> coins;
  mz::SceneObject* magnet = nullptr;

  BusyRun() {
    RegisterGameComponents();
    RegisterGameScenes();
    Engine().scenes().LoadScene("Boot");
    // At most 1800 steps, 30 s of game time, run back to back without waiting for real time to
    // pass.
    for (int i = 0; i < 60 * 30 && !MenuUp(); ++i) Step();
    Modules::gameGuide = "NO";
    Tap("ButtonPlay");
    for (int i = 0; i < 60 * 5 && Modules::statusGame != StatusGame::play; ++i) Step();

    // Long timers: nothing runs out while the benchmark measures.
    Modules::timeUseRocket = Modules::timeUseMagnet = Modules::timeUseXPoint = Modules::timeUseDouble = {9000, 9000};
    Modules::timeUsePower = {9000, 9000};
    HeroController* hero = HeroController::MainHero();
    for (TypeItems kind : {TypeItems::jetpack, TypeItems::magnet, TypeItems::xpoint, TypeItems::doubleCoin, TypeItems::sneaker})
      hero->RunFunctionItem(kind, 0, false);
    // Icons 1 to 3 map to scoreBooster and the two kinds after it: icon 3 gives scoreBooster + 2.
    // With the five kinds above that makes eight.
    for (int icon : {1, 2, 3}) SetPanelShowItem(static_cast<TypeItems>(static_cast<int>(TypeItems::scoreBooster) + icon - 1), icon);
    magnet = hero->GetModelUseItem("Magnet");
    for (int i = 0; i < kPulled; ++i) coins.push_back(MakeCoin(i));
    for (int i = 0; i < 120; ++i) Frame();  // up to the flight's height, the trail under way
  }

  static mz::Engine& Engine() { return mz::Engine::Get(); }
  static bool MenuUp() {
    PageMainGame* page = PageMainGame::Get();
    return page && page->containUIMenu && page->containUIMenu->activeInHierarchy();
  }
  static void Step() {
    mz::Input::BeginFrame();
    Engine().Frame(kFrame);
  }
  // Presses the first shown object of that name, going through the roots in order, and does
  // nothing if there is none. Down and up are queued together between two steps, so the second
  // step has the whole tap waiting for it.
  void Tap(const std::string& name) {
    mz::Scene& s = Engine().activeScene();
    for (int i = 0; i < s.rootCount(); ++i)
      if (mz::SceneObject* o = FindShown(s.GetRoot(i), name)) {
        const mz::Vector2 at = o->GetComponent<mz::RectTransform>()->screenBounds().center();
        Step();
        mz::UiModule::Current()->QueuePointer({0, mz::PointerPhase::kDown, at, {}});
        mz::UiModule::Current()->QueuePointer({0, mz::PointerPhase::kUp, at, {}});
        Step();
        return;
      }
  }

  mz::SceneObject* MakeCoin(int i) {
    mz::SceneObject* coin = Engine().activeScene().CreateObject("PulledCoin" + std::to_string(i));
    mz::SceneObject* model = Engine().activeScene().CreateObject("Model", &coin->transform());
    mz::MeshRecipe gem;
    gem.shape = mz::Primitive::kGem;
    gem.size = {0.9f, 1.1f, 0.9f};
    model->AddComponent<mz::MeshRenderer>()->SetMesh(gem);
    auto* box = coin->AddComponent<mz::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({1.4f, 1.4f, 1.4f});
    auto* item = coin->AddComponent<ItemInformation>();
    item->meshShow = model;
    // Left inactive on purpose: KeepPulling takes an inactive coin for one that has arrived, so
    // the first Frame launches all of them.
    coin->SetActive(false);
    return coin;
  }

  /// Every pulled coin that has arrived starts again somewhere within the magnet's reach.
  void KeepPulling() {
    auto* pull = magnet ? magnet->GetComponent<MagnetController>() : nullptr;
    if (!pull) return;
    const mz::Vector3 at = magnet->transform().position();
    for (mz::SceneObject* coin : coins) {
      // Still on its way: active and carrying MoveToMagnet. Losing either counts as arrival.
      if (coin->activeSelf() && coin->GetComponent<MoveToMagnet>()) continue;
      coin->SetActive(true);
      // Offsets are from the magnet's present position, so the coins follow the flight: with the
      // magnet at z = 100 a coin restarts between z = 105 and 115.
      coin->transform().SetPosition(at + mz::Vector3{mz::Random::Range(-10.0f, 10.0f), mz::Random::Range(-3.0f, 3.0f),
                                                     mz::Random::Range(5.0f, 15.0f)});
      pull->SetupCoins(coin, magnet);
    }
  }

  void Frame() {
    // Refilling comes before the step, so coins that arrived in the last frame are flying again in
    // this one. Its cost is part of the measured time.
    KeepPulling();
    Step();
  }

  // Counted after a step, so coins that arrived during it are missing: if 3 of 60 did, this gives
  // 57.
  int Flying() const {
    int n = 0;
    for (mz::SceneObject* c : coins) n += c->activeSelf() && c->GetComponent<MoveToMagnet>() ? 1 : 0;
    return n;
  }
};

BusyRun& World() {
  // Built on the first call and shared by every later one, since the library may run the benchmark
  // function several times while it settles the iteration count. It is never deleted, so no game
  // teardown runs at exit.
  static BusyRun* world = [] {
    const std::string dir = (std::filesystem::temp_directory_path() / ("mz-bench-items-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    // Store, seed and screen size are set before BusyRun is created, because its constructor
    // already loads scenes, steps frames and taps at screen positions.
    mz::PreferenceStore::Open(dir + "/prefs.json");
    mz::Random::Seed(7);
    mz::Input::SetScreenSize(540, 960);
    auto* w = new BusyRun();
    w->dir = dir;
    return w;
  }();
  return *world;
}

void BM_FrameWithPowerUps(benchmark::State& state) {
  BusyRun& w = World();
  int flyingSum = 0, frames = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    w.Frame();
    // A separate sum beside the library's own timing, holding the frames alone without the cost of
    // pausing and resuming.
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    flyingSum += w.Flying();
    ++frames;
    state.ResumeTiming();
  }
  // What the frame held, on average: coins in flight to the magnet, timer panels, a flight on.
  state.counters["pulled"] = frames ? static_cast<double>(flyingSum) / frames : 0;
  state.counters["panels"] = Modules::containMesItems ? Modules::containMesItems->childCount() : 0;
  // Read once after the loop: 1 only if flight and magnet both lasted to the end, so a 0 means the
  // other figures do not describe the full load.
  state.counters["flying"] = Modules::useRocket && Modules::useMagnet ? 1 : 0;
  // For example, 600 frames in 1 s are 1.67 ms each, which is 10 % of the budget.
  state.counters["budget_%"] = frames ? 100.0 * seconds * 1000.0 / frames / kBudgetMs : 0;
}
BENCHMARK(BM_FrameWithPowerUps)->Unit(benchmark::kMillisecond)->MinTime(mz::bench::MinTime(3.0));

}  // namespace

BENCHMARK_MAIN();
