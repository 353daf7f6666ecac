// A short soak: autoplayed runs one after another, back to the menu each time. Whatever the runs
// took from the pools went back, and nothing a run made stays behind: at the menu after the runs the
// scene holds the same objects and components, type by type, as at the menu before them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "game/run/auto_player.h"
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

TEST_F(RunTest, AfterAutoplayedRunsTheMenuHoldsTheObjectsAndComponentsItHeldBefore) {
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
  runtime_->engine().AddModule(&player);
  Until([&] { return atMenuAfter(4); }, 900);
  runtime_->engine().RemoveModule(&player);
  ASSERT_TRUE(atMenuAfter(4)) << player.runsDone() << " runs";
  Seconds(3);
  const Census after = Take(scene());
  EXPECT_EQ(after.objects, before.objects) << Difference(before, after);
  EXPECT_EQ(after.components, before.components) << Difference(before, after);
}

}  // namespace
}  // namespace runtest
