// The moves of the game state: which changes of statusGame the run lifecycle makes, and which it
// refuses. A refused change leaves the state where it was and says so in the debug overlay (and
// stops a debug build at its assertion).
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "game/state/run_lifecycle.h"
#include "tests/game/state/state_fixture.h"

namespace {

using S = StatusGame;

struct Case {
  S from;
  S to;
  bool allowed;
};

// clang-format off
const Case kCases[] = {
    // A run: the menu, the intro, running, a flight, a crash, a rebirth, a second crash.
    {S::menu, S::start, true},      {S::start, S::play, true},     {S::play, S::flyScene, true},
    {S::flyScene, S::play, true},   {S::play, S::over, true},      {S::over, S::play, true},
    {S::over, S::over, true},       {S::menu, S::over, true},
    // The runner freezes a run; only the page reset leaves that.
    {S::play, S::stop, true},       {S::over, S::stop, true},      {S::stop, S::play, false},
    {S::stop, S::over, false},      {S::stop, S::start, false},
    // The page reset ends anything.
    {S::menu, S::menu, true},       {S::start, S::menu, true},     {S::play, S::menu, true},
    {S::flyScene, S::menu, true},   {S::over, S::menu, true},      {S::stop, S::menu, true},
    {S::bonusEffect, S::menu, true},
    // No skipping the intro, no second intro, no rebirth that was not a crash.
    {S::menu, S::play, false},      {S::play, S::start, false},    {S::over, S::start, false},
    {S::start, S::over, false},     {S::start, S::start, false},   {S::play, S::play, false},
    // A pause freezes time and leaves play in place; nothing enters pause or bonusEffect yet.
    {S::play, S::pause, false},     {S::menu, S::pause, false},    {S::play, S::bonusEffect, false},
};
// clang-format on

class RunLifecycleTable : public statetest::StateTest {};

TEST_F(RunLifecycleTable, AllowsTheMovesOfARunAndRefusesTheRest) {
  engine();
  auto* overlay = mz::CreateObject("TextDebug")->AddComponent<mz::Text>();
  Modules::textDebug = overlay;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(RunLifecycle::Name(c.from)) + " -> " + RunLifecycle::Name(c.to));
    Modules::statusGame = c.from;
    overlay->text.clear();
    EXPECT_EQ(RunLifecycle::Allowed(c.from, c.to), c.allowed);
    if (c.allowed) {
      EXPECT_TRUE(RunLifecycle::ChangeStatus(c.to, "a test"));
      EXPECT_EQ(Modules::statusGame, c.to);
      EXPECT_EQ(overlay->text, "") << "an allowed move is not logged";
      continue;
    }
#ifdef NDEBUG
    EXPECT_FALSE(RunLifecycle::ChangeStatus(c.to, "a test"));
    EXPECT_EQ(overlay->text, std::string("statusGame: refused ") + RunLifecycle::Name(c.from) + " -> " +
                                 RunLifecycle::Name(c.to) + " (a test)");
#else
    EXPECT_DEATH(RunLifecycle::ChangeStatus(c.to, "a test"), "refused");
#endif
    EXPECT_EQ(Modules::statusGame, c.from) << "a refused move leaves the state as it was";
  }
}

}  // namespace
