// Contacts: grazes, side walls and bounce-backs, stumbles and the chaser clock, crashes and the
// save-me box, the revive grace, landings on train roofs.
#include "engine/device/device.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

using HeroCollisions = RunnerTest;

/// An inactive stand-in for the save-me box, so its opening can be seen.
mz::SceneObject* SaveMeBox(mz::Scene& scene) {
  mz::SceneObject* box = scene.CreateObject("MesSaveMeBox");
  box->SetActive(false);
  Modules::mesSaveMeBox = box;
  return box;
}

/// Counts the haptic pulses the runner asks the device for while it lives.
struct HapticPulses {
  int count = 0;
  HapticPulses() { mz::device::SetHaptics([this] { ++count; }); }
  ~HapticPulses() { mz::device::SetHaptics(nullptr); }
};

TEST_F(HeroCollisions, AGrazeOffTheObstaclesCentreIsAStumbleNotACrash) {
  auto laid = LayRoad({"U02", "U01"}, -20);  // a low barrier in lane 0
  HapticPulses pulses;
  StartRun();
  Modules::distanceEnemy = 2;
  mz::SceneObject* barrier = laid[0]->GetChild("Displays/BarrierLow");
  // Leave the lane just as the barrier arrives: it catches the runner's flank, well off its middle.
  Until([&] { return barrier->transform().position().z <= 2.3f; });
  hero().MoveRight(true);
  Until([&] { return hero().stumbleSide || Modules::statusGame != StatusGame::play; }, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_TRUE(hero().stumbleSide);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::seeSideRight);
  EXPECT_TRUE(hero().effectStunned->activeSelf());
  EXPECT_EQ(Modules::distanceEnemy, 1) << "the chaser comes one step closer";
  EXPECT_EQ(pulses.count, 1) << "a stumble is felt";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 0) << "the world stands still until the lane change ends";

  Until([&] { return hero().doneMoveLeftRight; }, 1);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
  EXPECT_FALSE(hero().stumbleSide);
  EXPECT_FLOAT_EQ(X(), 5);
  Seconds(0.5f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(hero().statusHero, StatusHero::run);
}

TEST_F(HeroCollisions, RunningIntoTheSameBarrierHeadOnIsACrash) {
  auto laid = LayRoad({"U02", "U01"}, -20);
  mz::SceneObject* box = SaveMeBox(scene());
  HapticPulses pulses;
  StartRun();
  Until([&] { return Modules::statusGame != StatusGame::play; }, 2);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(pulses.count, 1) << "a crash is felt, once";
  EXPECT_EQ(hero().statusHero, StatusHero::fallA);  // the low barrier throws forwards
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::dieFront);
  Seconds(0.9f);
  EXPECT_FALSE(box->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(box->activeSelf()) << "the save-me box opens 1 s after a plain crash";
}

// The chaser clock: a stumble brings it one step closer, 7 s without one take it one step back;
// two stumbles within 7 s of each other are a catch.
struct StumbleCase {
  float gap;  // seconds between the two wall bumps
  bool caught;
};

class HeroStumbles : public RunnerTest, public ::testing::WithParamInterface<StumbleCase> {};

TEST_P(HeroStumbles, TwoWallBumps) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  mz::SceneObject* box = SaveMeBox(scene());
  StartRun();
  PutInLane(-1);
  ASSERT_EQ(Modules::distanceEnemy, 1) << "a new run starts with the chaser near";
  Seconds(7.2f);
  ASSERT_EQ(Modules::distanceEnemy, 2) << "7 s without a stumble take it back";

  hero().MoveLeft(true);  // out to the wall and back
  Seconds(0.6f);
  ASSERT_EQ(Modules::distanceEnemy, 1);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  Seconds(GetParam().gap - 0.6f);
  hero().MoveLeft(true);
  Until([&] { return Modules::statusGame != StatusGame::play; }, 0.4f);

  if (!GetParam().caught) {
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    return;
  }
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero().statusHero, StatusHero::fallC);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::dieCatch);
  EXPECT_EQ(Modules::distanceEnemy, 0);
  EXPECT_FLOAT_EQ(enemy().transform()->position().z, enemy().pointZNear) << "placed near at once";
  EXPECT_TRUE(enemy().gameObject()->GetChild("Hips")->activeSelf());
  Seconds(2.8f);
  EXPECT_FALSE(box->activeSelf());
  Seconds(0.4f);
  EXPECT_TRUE(box->activeSelf()) << "3 s after a catch";
}

INSTANTIATE_TEST_SUITE_P(Clock, HeroStumbles, ::testing::Values(StumbleCase{1.5f, true}, StumbleCase{7.5f, false}),
                         [](const ::testing::TestParamInfo<StumbleCase>& i) {
                           return i.param.caught ? std::string("WithinSevenSecondsIsACatch")
                                                 : std::string("SevenSecondsApartIsNot");
                         });

TEST_F(HeroCollisions, ASecondSideHitWhileBouncingBackIsACrash) {
  // Two chunks meet at the runner: stepping out to the wall there touches both wall pieces, and the
  // second one meets a runner that is already bouncing back off the first.
  LayRoad({"U03", "U01"}, -50);
  conveyor_->speed = 0;
  mz::SceneObject* box = SaveMeBox(scene());
  StartRun();
  PutInLane(-1);
  Modules::distanceEnemy = 2;
  hero().MoveLeft(true);
  Until([&] { return Modules::statusGame != StatusGame::play; }, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero().statusHero, StatusHero::fallB);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::dieBackScene);
  EXPECT_FLOAT_EQ(camera().timeFollow, 0.01f) << "the camera stays locked on the runner thrown at it";

  Seconds(1.8f);
  EXPECT_FALSE(box->activeSelf());
  Seconds(0.3f);
  EXPECT_TRUE(box->activeSelf()) << "2 s after being thrown back";
  Until([&] { return parts_.panelCrackGlass->activeSelf(); }, 2);
  EXPECT_TRUE(parts_.panelCrackGlass->activeSelf()) << "the glass cracks once the throw is over";
  EXPECT_FLOAT_EQ(camera().timeFollow, camera().originTimeFollow);
}

// Just after a revive in the centre lane only side walls are felt.
struct GraceCase {
  const char* road;
  int lane;
  float arrival;  // seconds after the revive the obstacle reaches the runner
  bool crash;
};

class HeroReviveGrace : public RunnerTest, public ::testing::WithParamInterface<GraceCase> {};

TEST_P(HeroReviveGrace, ObstacleJustAfterARevive) {
  const GraceCase& c = GetParam();
  const float speed = 30;
  // The barrier's near face is 0.3 in front of its centre, the runner's 0.45.
  const float barrierZ = 0.75f + speed * c.arrival;
  const bool low = std::string(c.road) == "U02";
  LayRoad({c.road, "U01"}, barrierZ - (low ? 30.0f : 25.0f));
  conveyor_->speed = speed;
  StartRun();
  PutInLane(c.lane);
  Modules::timeSaveMeLatest = static_cast<float>(mz::Time::time);
  Seconds(c.arrival + 0.25f);
  EXPECT_EQ(Modules::statusGame == StatusGame::over, c.crash);
}

INSTANTIATE_TEST_SUITE_P(Grace, HeroReviveGrace,
                         ::testing::Values(GraceCase{"U02", 0, 0.25f, false},  // centre lane, within 0.5 s
                                           GraceCase{"U02", 0, 0.8f, true},    // after the grace
                                           GraceCase{"U04", 1, 0.25f, true}),  // not the centre lane
                         [](const ::testing::TestParamInfo<GraceCase>& i) {
                           const GraceCase& c = i.param;
                           return std::string(c.lane == 0 ? "CentreLane" : "SideLane") +
                                  (c.arrival < 0.5f ? "WithinTheGrace" : "AfterTheGrace");
                         });

TEST_F(HeroCollisions, SideWallsAreFeltDuringTheReviveGrace) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  StartRun();
  Modules::distanceEnemy = 2;
  Modules::timeSaveMeLatest = static_cast<float>(mz::Time::time);
  hero().MoveLeft(true);
  hero().MoveLeft(true);  // chained: out to lane -2, where the wall is
  Seconds(0.8f);
  EXPECT_EQ(Modules::distanceEnemy, 1) << "the wall was felt";
  EXPECT_FLOAT_EQ(X(), -5);
}

TEST_F(HeroCollisions, JumpingOntoATrainRoofRunsOnAlongIt) {
  auto laid = LayRoad({"U01", "U05", "U01"}, -30);  // a parked train in lane 0
  StartRun();
  mz::SceneObject* train = laid[1]->GetChild("Displays/Train");
  const float trainFront = train->transform().position().z - 12.4f;
  Until([&] { return train->transform().position().z - 12.4f <= 11; }, 3);
  ASSERT_GT(trainFront, 11);
  hero().MoveUp(true);
  Until([&] { return hero().typeRunOn != "Null"; }, 2);
  EXPECT_EQ(hero().typeRunOn, "GroundTrain");
  EXPECT_EQ(hero().statusHero, StatusHero::run);
  EXPECT_NEAR(Y(), 4.3f, 0.05f);
  Seconds(0.4f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(Y(), 4.3f, 0.05f);
}

TEST_F(HeroCollisions, TheBoardTakesTheHitAndClearsTheWayAhead) {
  auto laid = LayRoad({"U02", "U01"}, -20);
  TypeItems closed = TypeItems::coin;
  RunnerHooks::closeItemPanel = [&](TypeItems kind) { closed = kind; };
  StartRun();
  Modules::useSkis = true;
  Modules::distanceEnemy = 1;
  mz::SceneObject* barrier = laid[0]->GetChild("Displays/BarrierLow");
  Until([&] { return !barrier->activeSelf() || Modules::statusGame != StatusGame::play; }, 2);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(barrier->activeSelf()) << "the obstacle that was hit vanishes";
  EXPECT_EQ(closed, TypeItems::hoverboard) << "the board is lost";
  EXPECT_EQ(Modules::distanceEnemy, 2);
}

}  // namespace
}  // namespace runnertest
