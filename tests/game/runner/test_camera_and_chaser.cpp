// The follow camera (the menu-to-run move, offsets, follow time, partial height follow) and the
// chaser's places and clips.
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

using FollowCamera = RunnerTest;

TEST_F(FollowCamera, FollowsTheRunnerOnceTheMenuToRunMoveIsOver) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  camera().CallStart();
  Seconds(1);
  EXPECT_FALSE(camera().mesStartFollow) << "the menu pose holds until the play move";
  parts_.camera->GetComponent<mz::Animator>()->SetTrigger("TriPlay");
  Seconds(0.5f);
  EXPECT_FALSE(camera().mesStartFollow);
  Seconds(1);
  ASSERT_TRUE(camera().mesStartFollow);
  EXPECT_EQ(camera().objectFollow.Get(), hero().gameObject());
  EXPECT_FALSE(parts_.camera->GetComponent<mz::Animator>()->enabled());

  StartRun();
  hero().MoveRight(true);
  Seconds(1);
  const mz::Vector3 at = parts_.camera->transform().position();
  EXPECT_NEAR(at.x, X() + camera().originPoint.x, 0.05f);
  EXPECT_NEAR(at.z, camera().originPoint.z, 0.05f);

  // A new run's set-up puts the camera back to its menu pose and waits for the move again.
  camera().CallStart();
  Frames(2);
  EXPECT_FALSE(camera().mesStartFollow);
  EXPECT_TRUE(parts_.camera->GetComponent<mz::Animator>()->IsInState("CameraMenu"));
}

// Near the ground the camera takes only part of the runner's climb: from the reference height -1,
// a runner 7 units up raises it by 5; from 15 above the reference up it follows in full.
TEST_F(FollowCamera, FollowsHeightOnlyPartlyNearTheGround) {
  struct Case {
    float y;
    float rise;  // camera height minus its height with the runner at the reference -1
    bool allowHoverbike;
  };
  parts_.camera->GetComponent<mz::Animator>()->SetEnabled(false);
  camera().CheckDoneAnimation();  // following at once, without the move
  camera().timeFollow = 0.001f;   // shorter than a frame: the camera snaps to its target
  conveyor_->speed = 0;
  hero().SetupShowMenu(1);  // a display model: no body, it stays where it is put
  Frames(1);
  auto cameraHeightFor = [&](float y, bool hoverbike) {
    Modules::allowUseHoverbike = hoverbike;
    hero().transform()->SetPosition({0, y, 0});
    Frames(1);
    return parts_.camera->transform().position().y;
  };
  const float base = cameraHeightFor(-1, false);
  for (const Case& c : {Case{6, 5, false}, Case{13, 14 - 14 / 3.5f, false}, Case{14, 15, false}, Case{30, 31, false},
                        Case{6, 7, true}}) {
    EXPECT_NEAR(cameraHeightFor(c.y, c.allowHoverbike) - base, c.rise, 1e-3f) << c.y << " " << c.allowHoverbike;
  }
  // Below the reference the lower one holds.
  EXPECT_FLOAT_EQ(camera().heightUnder, -20.7f);
  const float under = cameraHeightFor(-8, false);
  EXPECT_NEAR(under, -8 + camera().deltaPoint.y - (-8 + 20.7f) / 3.5f, 1e-3f);
}

// A shake is drawn on top of the follow: during it the camera is off its place by the shake's offset
// only, never more than the shake's size, and afterwards it is exactly where it would have been.
TEST_F(FollowCamera, AShakeNeverMovesWhereTheCameraGoes) {
  parts_.camera->GetComponent<mz::Animator>()->SetEnabled(false);
  camera().CheckDoneAnimation();
  camera().timeFollow = 0.001f;  // snaps: the place it goes to is the same every frame
  hero().SetupShowMenu(1);
  Frames(2);
  const mz::Vector3 place = parts_.camera->transform().position();
  camera().Shake(0.3f, 0.4f);
  float largest = 0;
  for (int f = 0; f < 18; ++f) {
    Frames(1);
    const mz::Vector3 off = camera().shakeOffset();
    largest = std::max(largest, off.Magnitude());
    EXPECT_LE(off.Magnitude(), 0.4f * std::sqrt(2.0f));
    EXPECT_NEAR((parts_.camera->transform().position() - off - place).Magnitude(), 0, 1e-4f) << f;
  }
  EXPECT_GT(largest, 0.1f) << "the view did shake";
  Frames(2);
  EXPECT_EQ(camera().shakeOffset().Magnitude(), 0);
  EXPECT_NEAR((parts_.camera->transform().position() - place).Magnitude(), 0, 1e-4f);
}

TEST_F(FollowCamera, EasesByFrameTimeOverFollowTime) {
  parts_.camera->GetComponent<mz::Animator>()->SetEnabled(false);
  camera().CheckDoneAnimation();
  hero().SetupShowMenu(1);
  Frames(1);
  camera().timeFollow = 0.25f;
  const float x0 = parts_.camera->transform().position().x;
  hero().transform()->SetPosition({5, 0, 0});
  Frames(1);
  EXPECT_NEAR(parts_.camera->transform().position().x - x0, (5 - x0) * (kFrame / 0.25f), 1e-3f);
}

using Chaser = RunnerTest;

TEST_F(Chaser, StandsNearOrFarByTheChaserDistance) {
  for (auto [distance, near] : {std::pair{1, true}, {2, false}, {0, true}}) {
    Modules::distanceEnemy = distance;
    enemy().SetNearFarPoint(true);
    EXPECT_FLOAT_EQ(enemy().transform()->position().z, near ? enemy().pointZNear : enemy().pointZFar) << distance;
    EXPECT_EQ(enemy().gameObject()->GetChild("Hips")->activeSelf(), near) << distance;
  }
}

TEST_F(Chaser, AStumbleBringsItRunningInAndSevenQuietSecondsSendItAway) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  StartRun();
  Seconds(7.2f);
  ASSERT_EQ(Modules::distanceEnemy, 2);
  Seconds(3);
  EXPECT_FLOAT_EQ(enemy().transform()->position().z, enemy().pointZFar);
  EXPECT_FALSE(enemy().gameObject()->GetChild("Hips")->activeSelf());

  PutInLane(-1);
  hero().MoveLeft(true);  // a wall bump: 2 -> 1
  Frames(8);
  ASSERT_EQ(Modules::distanceEnemy, 1);
  EXPECT_TRUE(enemy().mesMoveNearFar);
  EXPECT_TRUE(enemy().gameObject()->GetChild("Hips")->activeSelf()) << "shown as it starts to run in";
  const float speed = Modules::speedGame * 15;
  Seconds((enemy().pointZNear - enemy().pointZFar) / speed + 0.2f);
  EXPECT_FLOAT_EQ(enemy().transform()->position().z, enemy().pointZNear);
  EXPECT_FALSE(enemy().mesMoveNearFar);

  Seconds(7);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  Seconds((enemy().pointZNear - enemy().pointZFar) / speed + 0.2f);
  EXPECT_FLOAT_EQ(enemy().transform()->position().z, enemy().pointZFar);
  EXPECT_FALSE(enemy().gameObject()->GetChild("Hips")->activeSelf()) << "hidden once far";
}

TEST_F(Chaser, RepeatsTheRunnersLaneChangesTenFramesLater) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  StartRun();
  Frames(12);
  const float offset = enemy().transform()->position().x - X();
  hero().MoveRight(true);
  std::vector<float> heroX, enemyX;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    heroX.push_back(X());
    enemyX.push_back(enemy().transform()->position().x);
  }
  // The recording holds ten frames: the chaser starts its own move only then, and ends in the
  // runner's new lane at its old distance beside it.
  for (size_t i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(enemyX[i] - offset, 0) << i;
  EXPECT_GT(enemyX[12] - offset, 0);
  EXPECT_FLOAT_EQ(enemyX.back() - offset, 5);
}

TEST_F(Chaser, StaysHiddenOnTheSkyRoad) {
  Modules::useBonus = true;
  Modules::distanceEnemy = 1;
  enemy().SetNearFarPoint(true);
  EXPECT_FALSE(enemy().gameObject()->GetChild("Hips")->activeSelf());
}

TEST_F(Chaser, GrabsTheRunnerItCatches) {
  LayRoad({"U03"}, -25);
  conveyor_->speed = 0;
  StartRun();
  PutInLane(-1);
  hero().MoveLeft(true);  // the first seconds of a run, chaser near: one bump is a catch
  Until([&] { return Modules::statusGame == StatusGame::over; }, 1);
  Frames(2);
  EXPECT_TRUE(enemy().overGame);
  mz::AnimationState* playing = enemy().aniEnemy->playingState();
  ASSERT_TRUE(playing);
  EXPECT_EQ(playing->clip(), enemy().aniAttack);
}

}  // namespace
}  // namespace runnertest
