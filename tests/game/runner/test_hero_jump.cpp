// Jumps, the hang, the fall, the roll and the return to running.
#include "engine/anim/animation.h"
#include "engine/physics/rigidbody.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

using HeroJump = RunnerTest;

TEST_F(HeroJump, APlainJumpRisesFiveUnitsInAThirdOfASecondAndLandsWithinASecond) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  Swipe(Dir::kUp);
  float peak = 0, peakAt = 0, t = 2 * kFrame;  // the swipe's up frame started the jump
  while (t < 2 && !(hero().doneJumpHero && !hero().checkFalling && t > 0.2f)) {
    Frames(1);
    t += kFrame;
    if (Y() > peak + 1e-4f) {
      peak = Y();
      peakAt = t;
    }
  }
  EXPECT_NEAR(peak, 5.0f, 0.05f);
  EXPECT_NEAR(peakAt, 0.3f, 0.06f);
  EXPECT_NEAR(t, 0.8f, 0.12f) << "landing";
  EXPECT_EQ(hero().statusHero, StatusHero::run);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::runNormal);
}

TEST_F(HeroJump, SwipingDownDuringTheClimbCutsItOffAndPushesTheRunnerDown) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  Swipe(Dir::kUp);
  Frames(6);
  const float y = Y();
  ASSERT_GT(y, 1.5f);
  Swipe(Dir::kDown);
  EXPECT_FALSE(hero().mesStartJump);
  EXPECT_TRUE(hero().isDown);
  Frames(6);
  EXPECT_LT(Y(), 0.3f) << "back on the ground within a tenth of a second";
}

// A super-sneaker jump needs head room: anything above within jumpPowerHeight + 3.6 makes it plain.
TEST_F(HeroJump, TheSneakerJumpUnderALowCeilingIsAPlainJump) {
  struct Case {
    const char* road;  // U10 has a tunnel roof 8 units up over the runner; U03 open sky
    float height;
    float speed;
  };
  for (const Case& c : {Case{"U10", 5, 9 * 2}, Case{"U03", 7, 11 * 2}}) {
    SCOPED_TRACE(c.road);
    TearDown();
    SetUp();
    LayRoad({c.road}, -30);
    conveyor_->speed = 0;
    StartRun();
    Modules::usePower = true;
    hero().MoveUp(true);
    EXPECT_FLOAT_EQ(hero().maxHeightJump, Y() + c.height);
    EXPECT_FLOAT_EQ(hero().speedJump, c.speed);
    EXPECT_FLOAT_EQ(Modules::speedSneakerJump, 0.35f);
  }
}

TEST_F(HeroJump, ARollHalvesTheColliderForOnePlayOfItsClip) {
  LayRoad({"U03", "U01"}, -30);
  StartRun();
  mz::SceneObject* col = hero().myCollider.Get();
  const float fullHeight = col->transform().localScale().y;
  Swipe(Dir::kDown);
  EXPECT_TRUE(hero().isDown);
  EXPECT_FLOAT_EQ(col->transform().localScale().y, fullHeight * 0.5f);
  const float t = Until([&] { return !hero().isDown; });
  EXPECT_NEAR(t, 0.6f, 0.1f);
  EXPECT_FLOAT_EQ(col->transform().localScale().y, fullHeight);
  EXPECT_EQ(hero().statusHero, StatusHero::run);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::runNormal);
}

TEST_F(HeroJump, ARollUnderAHighBarrierPassesIt) {
  auto laid = LayRoad({"U04", "U01"}, -20);  // a high barrier in lane 1
  StartRun();
  PutInLane(1);
  const float barrierZ = PositionOf(laid[0], "Displays/BarrierHigh").z;
  Seconds((barrierZ - 4) / conveyor_->speed);
  Swipe(Dir::kDown);
  Seconds(0.6f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_LT(PositionOf(laid[0], "Displays/BarrierHigh").z, -1) << "the barrier went by";
}

TEST_F(HeroJump, ARollEndingOverAGapFalls) {
  // Running on the roof of the tunnel of U10, the roll ends just after the roof's far end went by.
  auto laid = LayRoad({"U10", "U01"}, -20);
  StartRun();
  mz::SceneObject* roof = laid[0]->GetChild("Decor/Tunnel/Roof");
  ASSERT_TRUE(roof);
  const float roofTop = roof->transform().position().y + 0.5f;
  hero().transform()->SetPosition({0, roofTop + 0.05f, 0});
  Frames(20);
  ASSERT_NEAR(Y(), roofTop, 0.1f);
  const float roofEnd = roof->transform().position().z + 27.5f;
  Seconds((roofEnd - 15) / conveyor_->speed);  // the roll takes ~0.6 s, the roof's end comes in 0.5
  Swipe(Dir::kDown);
  Until([&] { return !hero().isDown; }, 1);
  EXPECT_TRUE(hero().checkFalling);
  EXPECT_EQ(hero().statusHero, StatusHero::fall);
  EXPECT_EQ(hero().mesAniRunNow, TypeAniRun::fallNormal);
  Until([&] { return !hero().checkFalling; }, 2);
  EXPECT_NEAR(Y(), 0, 0.1f) << "landed on the road below";
  EXPECT_EQ(hero().statusHero, StatusHero::run);
}

TEST_F(HeroJump, WalkingOffAnEdgeStartsAFall) {
  auto laid = LayRoad({"U10", "U01"}, -50);
  StartRun();
  mz::SceneObject* roof = laid[0]->GetChild("Decor/Tunnel/Roof");
  hero().transform()->SetPosition({0, roof->transform().position().y + 0.55f, 0});
  Frames(5);
  Until([&] { return hero().checkFalling; }, 3);
  EXPECT_EQ(hero().statusHero, StatusHero::fall);
  EXPECT_GT(Y(), 5) << "falling starts at the edge";
}

}  // namespace
}  // namespace runnertest
