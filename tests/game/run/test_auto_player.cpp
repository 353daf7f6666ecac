// The autoplayer: how it reads the track ahead, and whole runs played through the real scenes.
#include <algorithm>
#include <string>
#include <vector>

#include "game/run/auto_player.h"
#include "game/run/run_ledger.h"
#include "game/state/save_load_data.h"
#include "run_fixture.h"

namespace runtest {
namespace {

using Part = AutoPlayer::Part;
using Threat = AutoPlayer::Threat;

/// A part in the lane at x, `z` ahead, with its height span, coming at 30 units a second.
Part At(float x, float z, float bottom, float top, float length = 0.6f) {
  // The lane part is 4.2 wide, centred on x, and `z` is its near face. The last value is the
  // closing speed that turns distance into seconds.
  return Part{{x - 2.1f, bottom, z}, {x + 2.1f, top, z + length}, 30};
}

// Height decides the move: a top of 1.4 can be jumped, a bottom of 2.0 leaves room to roll under,
// and a train from 0 to 4.3 allows neither. The time counts from 0.6 ahead of the runner: (15.6 -
// 0.6) / 30 = 0.5 s. At 150 ahead it is almost 5 s, beyond the horizon of 3, so nothing is
// reported.
TEST(AutoPlayerSight, ReadsEachObstacleAsTheMoveThatPassesIt) {
  struct Case {
    const char* name;
    std::vector<Part> parts;
    // Height of the runner's feet; at 4.3 they are level with the train's top, so the train no
    // longer blocks.
    float feet;
    Threat threat;
    float seconds;
  } cases[] = {
      {"low barrier: jump", {At(0, 15.6f, 0, 1.4f)}, 0, Threat::kJump, 0.5f},
      {"high barrier: roll", {At(0, 15.6f, 2.0f, 3.2f)}, 0, Threat::kRoll, 0.5f},
      {"train: change lane", {At(0, 30.6f, 0, 4.3f, 36)}, 0, Threat::kDodge, 1.0f},
      {"a train seen from its roof is ground", {At(0, 30.6f, 0, 4.3f, 36)}, 4.3f, Threat::kNone, 0},
      {"another lane", {At(5, 15.6f, 0, 1.4f)}, 0, Threat::kNone, 0},
      {"too far for the horizon", {At(0, 150, 0, 1.4f)}, 0, Threat::kNone, 0},
      {"the nearer of two", {At(0, 60.6f, 0, 4.3f), At(0, 9.6f, 2.0f, 3.2f)}, 0, Threat::kRoll, 0.3f},
      {"behind the runner", {At(0, -8, 0, 4.3f)}, 0, Threat::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AutoPlayer::Seen seen = AutoPlayer::LookAhead(c.parts, 0, c.feet, 3);
    EXPECT_EQ(seen.threat, c.threat);
    // Without a threat the time has no meaning, so it is not compared.
    if (c.threat != Threat::kNone) {
      EXPECT_NEAR(seen.seconds, c.seconds, 1e-3);
    }
  }
}

// Both parts are 60 units off after the 0.6 is taken away. At 30 a second that is 2 s, and at a
// closing speed of 60 it is 1 s, so the part's own speed must be used and not the track's.
TEST(AutoPlayerSight, AMoverIsReachedSoonerThanAStandingObstacle) {
  Part standing = At(0, 60.6f, 0, 4.3f, 20);
  Part mover = standing;
  mover.closing = 60;
  EXPECT_NEAR(AutoPlayer::LookAhead({standing}, 0, 0, 3).seconds, 2, 1e-3);
  EXPECT_NEAR(AutoPlayer::LookAhead({mover}, 0, 0, 3).seconds, 1, 1e-3);
}

// Drives the whole loop twice, from menu to run, end pages and back to the menu, and checks it
// through the list of actions the player reports. The settings force short runs with one pause
// each, which makes the counts of presses exact.
TEST_F(RunTest, AutoplayerPlaysRunsFromTheMenuThroughTheEndOfRunPagesAndBack) {
  AutoPlayer::Options options;
  options.maxRuns = 2;
  options.percentMistake = 100;  // every obstacle is overlooked: short runs
  options.percentPauseInRun = 100;
  options.pauseAfterMax = 4;  // before the first overlooked obstacle ends the run
  AutoPlayer player(options);
  std::vector<AutoPlayer::RunRecord> runs;
  std::vector<std::string> actions;
  player.onRunEnd = [&](const AutoPlayer::RunRecord& r) { runs.push_back(r); };
  player.onAction = [&](const char* a) { actions.push_back(a); };
  // The engine is given a pointer to a local object whose callbacks write to local vectors, so the
  // module is removed again before any of them goes out of scope.
  runtime_->engine().AddModule(&player);
  // The tutorial is not marked as played, so the first run is the guided one; the check on
  // `gameGuide` relies on this.
  Boot(false);
  Until([&] { return player.runsDone() >= 2; }, 300);
  runtime_->engine().RemoveModule(&player);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(Modules::gameGuide, "NO") << "the guided run counts as played";
  for (const AutoPlayer::RunRecord& r : runs) {
    EXPECT_GT(r.score, 0);
    EXPECT_GT(r.seconds, 1);
  }
  auto count = [&](const char* a) { return std::count(actions.begin(), actions.end(), std::string(a)); };
  EXPECT_EQ(count("ButtonPlay"), 2);
  // Escape both pauses and resumes, so two runs with one pause each make four presses.
  EXPECT_EQ(count("escape"), 4) << "each run paused once and resumed";
  EXPECT_EQ(count("ButtonOkay"), 1) << "the first-run bonus, once";
  EXPECT_EQ(count("ButtonHome"), 2);
  EXPECT_TRUE(runtime_->engine().quitRequested());
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

// A short soak: autoplayed runs, each banking the diamonds it took, and the wallet their sum.
TEST_F(RunTest, AutoplayedRunsBankExactlyTheDiamondsTheyTookAndTheWalletIsTheirSum) {
  AutoPlayer::Options options;
  options.maxRuns = 4;
  options.percentMistake = 8;  // runs of some length, ending now and then
  options.percentBuySaveMe = 50;
  AutoPlayer player(options);
  std::vector<RunLedger::Run> runs;
  // The callback is held statically and captures the local `runs`, so it must be cleared before
  // the test ends.
  RunLedger::OnRunDone([&](const RunLedger::Run& r) { runs.push_back(r); });
  runtime_->engine().AddModule(&player);
  Boot(false);
  // Read after Boot, when the wallet has been loaded, so that the sum starts from what the player
  // really owns.
  const int startWallet = Modules::totalCoin;
  Until([&] { return player.runsDone() >= 4; }, 900);
  runtime_->engine().RemoveModule(&player);
  RunLedger::OnRunDone(nullptr);

  // One fewer than the four runs played is accepted, because the last one may still be open in the
  // ledger; RunLedger::Current() adds its share below.
  ASSERT_GE(runs.size(), 3u);
  int credits = 0, taken = 0;
  for (const RunLedger::Run& r : runs) {
    SCOPED_TRACE(RunLedger::ToJsonLine(r));
    EXPECT_TRUE(r.played);
    // Lost diamonds are taken off before banking: 50 collected with 20 lost must bank 30. Rewards
    // are kept apart and only join in the wallet's total.
    EXPECT_EQ(r.banked, r.collected - r.lost) << "every diamond taken and kept reached the wallet once";
    credits += r.banked + r.reward;
    taken += r.collected;
  }
  const RunLedger::Run& open = RunLedger::Current();
  credits += open.banked + open.reward;
  EXPECT_GT(taken, 100) << "the autoplayer goes for diamonds";
  EXPECT_EQ(Modules::totalCoin, startWallet + credits);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(Modules::totalCoin)) << "saved, check copy intact";
}

}  // namespace
}  // namespace runtest
