// The frames in which saved values change, timed whole (Engine::Frame, with whatever writing to
// disk that frame does). The store holds a full profile and lives in a folder on the same disk as
// the temporary folder (set TMPDIR to measure another disk).
//
//   QuietFrame           a frame that saves nothing (the baseline)
//   SettingsChangeFrame  a frame in which the settings dialog applies: SaveSettingValue, seven keys
//   PurchaseFrame        a frame in which a board is bought: coins, the unlock list, the board worn
//
//   ./bench_saves --benchmark_min_time=2
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"

namespace {

// Runs the action of the frame in its frame step, as a dialog's button would.
class FrameAction : public mz::Component {
  MZ_COMPONENT(FrameAction)
 public:
  std::function<void()> action;
  void Update() override {
    if (action) action();
  }
};

// A store folder for one benchmark, with a profile as a player of a few weeks has it.
class SavedProfile {
 public:
  SavedProfile() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mz-bench-saves-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    Modules::ResetToInitialValues();
    mz::PreferenceStore::Open(dir_ + "/prefs.json");
    SaveLoadData::khoaBiMat = "Qx7kL";
    Modules::SaveScore();
    Modules::SaveCoin();
    Modules::SaveKey();
    Modules::SaveSkis();
    Modules::SaveListHeroUnlock();
    Modules::SaveListSkisUnlock();
    Modules::SaveListHeroTrial();
    Modules::SaveListSkisTrial();
    Modules::SaveSettingValue();
    Modules::dataMissionsUse = "3;150;0;7;20;1;12;5;0";
    Modules::SaveDataMissions();
    for (int task = 0; task < 40; ++task)
      SaveLoadData::SaveData("SaveTask" + std::to_string(task), std::to_string(task * 7), true);
    mz::PreferenceStore::Get().Save();
  }
  ~SavedProfile() {
    mz::PreferenceStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

void TimeFrames(benchmark::State& state, std::function<void()> action) {
  SavedProfile profile;
  mz::ComponentRegistry::Add<FrameAction>();
  mz::Engine engine;
  auto* actor = mz::CreateObject("Actor")->AddComponent<FrameAction>();
  actor->action = std::move(action);
  engine.Frame(1.0f / 60.0f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
}

void QuietFrame(benchmark::State& state) { TimeFrames(state, nullptr); }

void SettingsChangeFrame(benchmark::State& state) {
  int flip = 0;
  TimeFrames(state, [&flip] {
    Modules::volumeBackground = flip ^= 1;
    Modules::SaveSettingValue();
  });
}

void PurchaseFrame(benchmark::State& state) {
  int coins = 100000;
  TimeFrames(state, [&coins] {
    Modules::totalCoin = --coins;
    Modules::SaveCoin();
    Modules::listSkisUnlock = {"003", "018", "006"};
    Modules::SaveListSkisUnlock();
    Modules::codeSkisUse = "006";
    Modules::SaveSkisHero();
  });
}

BENCHMARK(QuietFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SettingsChangeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PurchaseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
