// A soak: autoplayed runs one after another, back to the menu each time. Whatever the runs took
// from the pools went back, and nothing a run made stays behind: at the menu after the second half
// of the runs the scene holds the same objects and components, type by type, as at the menu after
// the first half (which leaves time for what is made once, on first use: worn models, a dialog's
// fade group). Each run banks exactly the diamonds it took, and the wallet is the sum of every
// credit.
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
#include "game/run/page_high_score.h"
#include "game/run/run_ledger.h"
#include "game/state/save_load_data.h"
#include "run_fixture.h"

namespace runtest {
namespace {

// The components of each object in the scene, by type.
using Census = std::map<const mz::SceneObject*, std::map<std::string, int>>;

void Count(const mz::SceneObject* o, Census& c) {
  // A worn model (its template is made on the first pick-up of its kind, at any run) is counted
  // by its own test; the census looks at the rest.
  for (const auto& component : o->components())
    if (component->TypeName() == "ItemAddHero") return;
  auto& mine = c[o];
  for (const auto& component : o->components()) ++mine[std::string(component->TypeName())];
  for (int i = 0; i < o->childCount(); ++i) Count(o->GetChild(i), c);
}

Census Take(mz::Scene& scene) {
  Census c;
  for (int i = 0; i < scene.rootCount(); ++i) Count(scene.GetRoot(i), c);
  return c;
}

/// Components by type over the whole scene, leaving out those an object that was there before
/// gained once since (a dialog makes its fade group at its first opening: one per dialog, ever).
std::map<std::string, int> Totals(const Census& now, const Census* before = nullptr) {
  std::map<std::string, int> totals;
  for (const auto& [object, types] : now) {
    const auto was = before ? before->find(object) : now.end();
    for (const auto& [type, n] : types) {
      const bool gainedOnce = before && was != before->end() && n == 1 && !was->second.count(type);
      if (!gainedOnce) totals[type] += n;
    }
  }
  return totals;
}

std::string Difference(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
  std::ostringstream out;
  std::map<std::string, int> all = before;
  for (const auto& [type, n] : after) all.emplace(type, 0);
  for (const auto& [type, n] : all) {
    const int was = before.count(type) ? before.at(type) : 0;
    const int is = after.count(type) ? after.at(type) : 0;
    if (was != is) out << "  " << type << ": " << was << " -> " << is << "\n";
  }
  return out.str();
}

int SoakRuns() {
  const char* runs = std::getenv("MZ_SOAK_RUNS");
  return runs && std::atoi(runs) > 1 ? std::atoi(runs) : 24;
}

TEST_F(RunTest, AfterAutoplayedRunsTheMenuHoldsWhatItHeldBeforeAndTheWalletTheirDiamonds) {
  const int runs = SoakRuns();
  AutoPlayer::Options options;
  options.percentMistake = 8;
  options.percentBuySaveMe = 50;
  AutoPlayer player(options);
  std::vector<RunLedger::Run> records;
  RunLedger::OnRunDone([&](const RunLedger::Run& r) { records.push_back(r); });
  const int startWallet = Modules::totalCoin;
  runtime_->engine().AddModule(&player);
  ASSERT_NO_FATAL_FAILURE(Boot(false));
  // The first run is the guided one.
  auto atMenuAfter = [&](int runs) {
    return player.runsDone() >= runs && Modules::statusGame == StatusGame::menu && Shown(Page().containUIMenu);
  };
  Until([&] { return atMenuAfter(runs / 2); }, 240.0f * static_cast<float>(runs));
  runtime_->engine().RemoveModule(&player);
  ASSERT_TRUE(atMenuAfter(runs / 2)) << player.runsDone() << " runs";
  Seconds(3);
  const Census before = Take(scene());
  runtime_->engine().AddModule(&player);
  Until([&] { return atMenuAfter(runs); }, 240.0f * static_cast<float>(runs));
  runtime_->engine().RemoveModule(&player);
  ASSERT_TRUE(atMenuAfter(runs)) << player.runsDone() << " runs";
  Seconds(3);
  RunLedger::OnRunDone(nullptr);
  const Census after = Take(scene());
  EXPECT_EQ(after.size(), before.size()) << "objects at the menu";
  const std::map<std::string, int> was = Totals(before), is = Totals(after, &before);
  EXPECT_EQ(is, was) << Difference(was, is);

  int credits = 0, banked = 0;
  for (const RunLedger::Run& r : records) {
    if (!r.played) continue;
    SCOPED_TRACE(RunLedger::ToJsonLine(r));
    EXPECT_EQ(r.banked, r.collected - r.lost) << "every diamond taken and kept reached the wallet once";
    credits += r.banked + r.reward;
    banked += r.banked;
  }
  credits += RunLedger::Current().banked + RunLedger::Current().reward;
  EXPECT_EQ(Modules::totalCoin, startWallet + credits);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(Modules::totalCoin));
  std::cout << "soak: " << player.runsDone() << " runs with the guided one, " << banked << " diamonds banked, "
            << credits - banked << " other credits, " << before.size() << " objects at the menu half-way, " << after.size()
            << " at the end\n";
}

// A new best score shows a hero on the high-score page, made afresh when the collection has no show
// model; each showing takes away all the last one made.
TEST_F(RunTest, EachNewBestScoreShowsItsHeroAndLeavesNothingOfTheLastOne) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  mz::SceneObject* high = Modules::containHighScore.Get();
  auto* page = high->GetComponent<PageHighScore>();
  auto objects = [&] {
    Frames(1);  // destroyed objects go at the end of the frame
    return Take(scene()).size();
  };
  high->SetActive(true);
  page->CallStart();
  const size_t shown = objects();
  for (int i = 0; i < 3; ++i) page->CallStart();
  EXPECT_EQ(objects(), shown);
  Page().ResetGame();
}

}  // namespace
}  // namespace runtest
