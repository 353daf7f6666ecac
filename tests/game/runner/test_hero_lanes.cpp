// Lanes, swipes, chaining, the pending command and the edges of the road.
#include "runner_fixture.h"

namespace runnertest {
namespace {

using HeroLanes = RunnerTest;

TEST_F(HeroLanes, SwipingLeftTwiceMovesTwoLanesTheSecondFromTheFirstsTarget) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  hero().MoveRight(true);
  Seconds(0.5f);
  ASSERT_FLOAT_EQ(X(), 5);

  Swipe(Dir::kLeft);
  EXPECT_FALSE(hero().doneMoveLeftRight);  // the first move is still under way
  Swipe(Dir::kLeft);
  EXPECT_EQ(hero().numberLaneOld, 0);  // chained from the first move's target
  EXPECT_EQ(hero().numberLaneNew, -1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(), -5);
  EXPECT_TRUE(hero().doneMoveLeftRight);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroLanes, ALaneChangeTakesAboutASixthOfASecond) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  hero().MoveLeft(true);
  const float t = Until([&] { return hero().doneMoveLeftRight; });
  EXPECT_NEAR(t, 0.15f, 0.04f);
  EXPECT_FLOAT_EQ(X(), -5);
}

// The permitted lanes by the lane-count marker under the road, and the edge rules: on the ground
// the runner may step one lane beyond the edge (the wall bounces it back), in the air it may not.
struct EdgeCase {
  const char* road;
  int lane;
  bool toLeft;
  bool flight;  // a flight item is active
  int laneAfter;  // numberLaneNew right after the command
};

class HeroEdges : public RunnerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(HeroEdges, CommandAtTheEdge) {
  const EdgeCase& c = GetParam();
  LayRoad({c.road}, -30);
  StartRun();
  PutInLane(c.lane);
  Modules::useRocket = c.flight;
  if (c.toLeft) hero().MoveLeft(true);
  else hero().MoveRight(true);
  EXPECT_EQ(hero().numberLaneNew, c.laneAfter);
}

INSTANTIATE_TEST_SUITE_P(Roads, HeroEdges,
                         ::testing::Values(EdgeCase{"U03", -1, true, false, -2},  // 3 lanes: one step beyond
                                           EdgeCase{"U03", -2, true, false, -2},  // no further
                                           EdgeCase{"U03", -2, false, false, -2},  // nor back from out there
                                           EdgeCase{"U03", -1, true, true, -1},   // in the air: not beyond
                                           EdgeCase{"U03", 0, true, true, -1},
                                           EdgeCase{"U08", 1, false, true, 1},    // 4 lanes, in the air
                                           EdgeCase{"U08", 1, false, false, 2},   // 4 lanes, on the ground
                                           EdgeCase{"U09", 2, false, false, 3},   // 5 lanes: -2..2
                                           EdgeCase{"U09", -2, true, true, -2}),
                         [](const ::testing::TestParamInfo<EdgeCase>& i) {
                           const EdgeCase& c = i.param;
                           return std::string(c.road) + "Lane" + (c.lane < 0 ? "M" : "") + std::to_string(std::abs(c.lane)) +
                                  (c.toLeft ? "Left" : "Right") + (c.flight ? "InTheAir" : "OnTheGround");
                         });

TEST_F(HeroLanes, SteppingBeyondTheEdgeBouncesBackOffTheWall) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  PutInLane(-1);
  Modules::distanceEnemy = 2;
  hero().MoveLeft(true);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(X(), -5);
  EXPECT_EQ(hero().numberLaneNew, -1);
  EXPECT_TRUE(hero().doneBackHero);
  EXPECT_EQ(Modules::distanceEnemy, 1);  // the wall costs a stumble
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroLanes, AJumpSwipedDuringAJumpOutlastsTheLaneChangeAndIsReplayedOnLanding) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  Swipe(Dir::kUp);
  ASSERT_EQ(hero().statusHero, StatusHero::jump);
  Swipe(Dir::kLeft);  // a lane change in the air
  Swipe(Dir::kUp);    // refused: already in its own jump
  EXPECT_EQ(hero().addMoreMove, 3);
  Until([&] { return hero().doneMoveLeftRight; });
  EXPECT_EQ(hero().addMoreMove, 3) << "the end of the lane change replays it, still in the air it waits";
  EXPECT_FALSE(hero().doneJumpHero);

  // The first jump lands and the remembered one starts at once.
  Until([&] { return hero().checkFalling; });
  Until([&] { return !hero().checkFalling; });
  EXPECT_TRUE(hero().mesStartJump) << "the pending jump started on landing";
  EXPECT_EQ(hero().addMoreMove, 0);
  Seconds(0.25f);
  EXPECT_GT(Y(), 2);
  EXPECT_FLOAT_EQ(X(), -5);
}

TEST_F(HeroLanes, LaneChangesAreIgnoredOutsidePlayAndWhileTheTrackTurns) {
  LayRoad({"U03"}, -30);
  StartRun();
  Modules::runCrossroads = true;
  hero().MoveLeft(true);
  EXPECT_EQ(hero().numberLaneNew, 0);
  Modules::runCrossroads = false;
  Modules::statusGame = StatusGame::over;
  hero().MoveLeft(true);
  EXPECT_EQ(hero().numberLaneNew, 0);
}

TEST_F(HeroLanes, ASwipeAtACrossroadsTurnsTheTrackInsteadOfChangingLane) {
  auto laid = LayRoad({"U12"}, -20);
  conveyor_->speed = 0;
  StartRun();
  PutInLane(0);
  hero().MoveLeft(true);
  EXPECT_TRUE(Modules::runCrossroads);
  EXPECT_TRUE(Modules::leftCrossroads);
  EXPECT_EQ(Modules::terrainCrossroads.Get(), laid[0]);
  EXPECT_EQ(hero().numberLaneNew, 0);
}

TEST_F(HeroLanes, FlightPickUpsSnapToTheThreeMiddleLanes) {
  LayRoad({"U03"}, -30);
  StartRun();
  for (auto [x, lane] : {std::pair{-10.0f, -1}, {-1.6f, -1}, {-1.4f, 0}, {1.4f, 0}, {1.5f, 1}, {0.4f, 0}, {9.0f, 1}}) {
    hero().SetLaneFollowItem(x);
    EXPECT_EQ(hero().numberLaneNew, lane) << x;
    EXPECT_FLOAT_EQ(X(), 5.0f * static_cast<float>(lane)) << x;
  }
}

}  // namespace
}  // namespace runnertest
