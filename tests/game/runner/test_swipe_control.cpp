// Swipes, taps, keys and the gamepad as the runner's four commands.
#include "game/runner/swipe_control.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

using Commands = RunnerTest;

enum class Got { kNone, kLeft, kRight, kUp, kDown };

class SwipeTest : public RunnerTest {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    LayRoad({"U03"}, -25);
    conveyor_->speed = 0;
    StartRun();
  }
  /// What the runner did after a drag from the middle of the 540 x 960 screen by (dx, dy).
  Got Drag(float dx, float dy) {
    Got got = Got::kNone;
    DragBy({dx, dy}, [&] { got = Taken(); });
    return got;
  }
  /// The command the runner took, read from its state (a lane step, a jump or a roll; none if none).
  Got Taken() {
    return hero().numberLaneNew < 0   ? Got::kLeft
           : hero().numberLaneNew > 0 ? Got::kRight
           : hero().mesStartJump      ? Got::kUp
           : hero().isDown            ? Got::kDown
                                      : Got::kNone;
  }
};

// At the default sensitivity (92) the thresholds are 50 - 8 = 42 canvas units: 47.25 pixels across
// a 540-wide screen, 50.4 pixels up a 960-high one. |dx| = |dy| counts as vertical.
TEST_F(SwipeTest, DragsBecomeCommandsPastTheThresholds) {
  struct Case {
    float dx, dy;
    Got got;
  };
  for (const Case& c : {Case{-48, 0, Got::kLeft}, Case{48, 10, Got::kRight}, Case{46, 0, Got::kNone},
                        Case{0, 51, Got::kUp}, Case{5, -51, Got::kDown}, Case{0, 49, Got::kNone},
                        Case{60, 60, Got::kUp}, Case{-60, -60, Got::kDown}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    TearDown();
    SetUp();
    EXPECT_EQ(Drag(c.dx, c.dy), c.got);
  }
}

TEST_F(SwipeTest, TheSensitivitySettingMovesTheThresholds) {
  Modules::valueSensitivity = 50;  // step 0: 50 units, 56.25 pixels across
  Modules::UpdateValueSensitivity();
  EXPECT_EQ(Drag(-52, 0), Got::kNone);
  EXPECT_EQ(Drag(-57, 0), Got::kLeft);
}

TEST_F(SwipeTest, OnePressGivesOneCommand) {
  Frame([] { mz::Input::PointerDown({270, 480}); });
  for (float x : {200.0f, 120.0f, 40.0f})  // dragging on and on to the left
    Frame([&] { mz::Input::PointerMove({x, 480}); });
  EXPECT_EQ(hero().numberLaneNew, -1);
}

TEST_F(SwipeTest, TwoQuickTapsAskForAHoverboard) {
  int asked = 0;
  RunnerHooks::useHoverboard = [&] { ++asked; };
  auto tap = [&] { ClickAt({270, 480}); };
  tap();
  Frames(4);
  tap();  // ~0.13 s after the first
  EXPECT_EQ(asked, 1);
  tap();  // a third tap starts a new count
  EXPECT_EQ(asked, 1);
  Seconds(0.4f);
  tap();  // too late for a pair with the third
  EXPECT_EQ(asked, 1);
}

TEST_F(SwipeTest, KeysAndTheGamepadSendTheCommands) {
  struct Case {
    mz::KeyCode key;
    Got got;
  };
  for (const Case& c : {Case{mz::KeyCode::A, Got::kLeft}, Case{mz::KeyCode::Right, Got::kRight},
                        Case{mz::KeyCode::W, Got::kUp}, Case{mz::KeyCode::Down, Got::kDown}}) {
    TearDown();
    SetUp();
    Frame([&] { mz::Input::KeyEvent(c.key, true); });
    EXPECT_EQ(Taken(), c.got) << mz::KeyName(c.key);
  }
  int escapes = 0;
  RunnerHooks::escapePressed = [&] { ++escapes; };
  Frame([] {
    mz::Input::KeyEvent(mz::KeyCode::Escape, true);
    mz::Input::KeyEvent(mz::KeyCode::Left, true);  // first match only
  });
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(hero().numberLaneNew, 0);

  Frame([] { mz::Input::GamepadButtonEvent(mz::GamepadButton::DpadLeft, true); });
  EXPECT_EQ(hero().numberLaneNew, -1);
}

TEST_F(SwipeTest, NothingIsTakenWhileTimeStands) {
  mz::Time::timeScale = 0;
  EXPECT_EQ(Drag(-100, 0), Got::kNone);
  mz::Time::timeScale = 1;
}

TEST_F(Commands, AStumbleInTheTutorialCostsNothing) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  Modules::gameGuide = "YES";
  Modules::stepGuide = 4;
  StartRun();
  PutInLane(-1);
  hero().MoveLeft(true);
  Seconds(0.5f);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

}  // namespace
}  // namespace runnertest
