// A soak: autoplayed runs one after another, back to the menu each time. Whatever the runs took
// from the pools went back, and nothing a run made stays behind: at the menu after the runs the
// scene holds the same objects and components, type by type, as at the menu before them. Each run
// banks exactly the diamonds it took, and the wallet is the sum of every credit.
//
// The suite plays a few runs; MZ_SOAK_RUNS=200 makes it the long soak (with the sanitizer build:
// `./mzt build --debug`, then this test from build/debug).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "game/run/auto_player.h"
#include "game/run/run_ledger.h"
#include "game/state/save_load_data.h"
#include "run_fixture.h"

namespace runtest {
namespace {

struct Census {
  int objects = 0;
  std::map<std::string, int> components;  // by type
};

void Count(const mz::SceneObject* o, Census& c) {
  ++c.objects;
  for (const auto& component : o->components()) ++c.components[std::string(component->TypeName())];
  for (int i = 0; i < o->childCount(); ++i) Count(o->GetChild(i), c);
}

Census Take(mz::Scene& scene) {
  Census c;
  for (int i = 0; i < scene.rootCount(); ++i) Count(scene.GetRoot(i), c);
  return c;
}

std::string Difference(const Census& before, const Census& after) {
  std::ostringstream out;
  std::map<std::string, int> all = before.components;
  for (const auto& [type, n] : after.components) all.emplace(type, 0);
  for (const auto& [type, n] : all) {
    const int was = before.components.count(type) ? before.components.at(type) : 0;
    const int is = after.components.count(type) ? after.components.at(type) : 0;
    if (was != is) out << "  " << type << ": " << was << " -> " << is << "\n";
  }
  return out.str();
}

int SoakRuns() {
  const char* runs = std::getenv("MZ_SOAK_RUNS");
  return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 4;
}

TEST_F(RunTest, AfterAutoplayedRunsTheMenuHoldsWhatItHeldBeforeAndTheWalletTheirDiamonds) {
  const int runs = SoakRuns();
  AutoPlayer::Options options;
  options.percentMistake = 8;
  options.percentBuySaveMe = 50;
  AutoPlayer player(options);
  runtime_->engine().AddModule(&player);
  ASSERT_NO_FATAL_FAILURE(Boot(false));
  // The first run is the guided one; the census starts at the menu after it.
  auto atMenuAfter = [&](int runs) {
    return player.runsDone() >= runs && Modules::statusGame == StatusGame::menu && Shown(Page().containUIMenu);
  };
  Until([&] { return atMenuAfter(1); }, 300);
  runtime_->engine().RemoveModule(&player);
  Seconds(3);
  const Census before = Take(scene());
  const int startWallet = Modules::totalCoin;
  std::vector<RunLedger::Run> records;
  RunLedger::OnRunDone([&](const RunLedger::Run& r) { records.push_back(r); });
  runtime_->engine().AddModule(&player);
  Until([&] { return atMenuAfter(runs); }, 240.0f * static_cast<float>(runs));
  runtime_->engine().RemoveModule(&player);
  ASSERT_TRUE(atMenuAfter(runs)) << player.runsDone() << " runs";
  Seconds(3);
  RunLedger::OnRunDone(nullptr);
  const Census after = Take(scene());
  EXPECT_EQ(after.objects, before.objects) << Difference(before, after);
  EXPECT_EQ(after.components, before.components) << Difference(before, after);

  int credits = 0, banked = 0;
  for (const RunLedger::Run& r : records) {
    if (!r.played) continue;
    SCOPED_TRACE(RunLedger::ToJsonLine(r));
    EXPECT_EQ(r.banked, r.collected) << "every diamond taken reached the wallet once";
    credits += r.banked + r.reward;
    banked += r.banked;
  }
  credits += RunLedger::Current().banked + RunLedger::Current().reward;
  EXPECT_EQ(Modules::totalCoin, startWallet + credits);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(Modules::totalCoin));
  std::cout << "soak: " << player.runsDone() - 1 << " runs after the guided one, " << banked << " diamonds banked, "
            << credits - banked << " other credits, " << after.objects << " objects at the menu before and after\n";
}

}  // namespace
}  // namespace runtest
