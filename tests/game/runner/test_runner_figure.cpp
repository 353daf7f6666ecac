// How the runner's figure sits in the world: on the floor in the clips that keep it there, stopped
// against the face of what it crashed into and lying on the floor when the crash is over, out of
// the top of the view at the top of a jump, with the burst, the shake and the chaser at a crash.
// Measured on the boxes that are drawn, as a player would see them.
#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "runner_fixture.h"

namespace runnertest {
namespace {

/// The box around everything drawn under `o`.
mz::Bounds DrawnBounds(mz::SceneObject* o) {
  mz::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  std::vector<mz::SceneObject*> todo{o};
  while (!todo.empty()) {
    mz::SceneObject* x = todo.back();
    todo.pop_back();
    if (!x->activeInHierarchy()) continue;
    if (auto* r = x->GetComponent<mz::MeshRenderer>()) {
      const mz::Bounds b = r->worldBounds();
      lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z)};
      hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z)};
    }
    for (int i = 0; i < x->transform().childCount(); ++i) todo.push_back(x->transform().GetChild(i)->gameObject());
  }
  return mz::Bounds::FromMinMax(lo, hi);
}

// ---- the clips, posed on a runner standing at the origin ----------------------------------------

struct ClipCase {
  const char* name;
  mz::ClipHandle (*clip)(const HeroController&);
  bool crash;  // kept behind the front of the body, which stops against the face it hit
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class FigureClips : public RunnerTest, public ::testing::WithParamInterface<ClipCase> {};

// A clip played on the ground keeps the figure on the floor all through: never more than a few
// hundredths under it (boxes meeting the floor at a corner) and never floating clear of it. The
// crash clips also keep every part behind the front of the body.
TEST_P(FigureClips, StayOnTheFloor) {
  const ClipCase& c = GetParam();
  hero().SetupShowMenu(1);  // a display model: it stays where it is put
  hero().transform()->SetPosition({0, 0, 0});
  hero().transform()->SetEulerAngles({0, 0, 0});
  mz::Animation* animation = hero().myAnimation.Get();
  const mz::ClipHandle clip = c.clip(hero());
  ASSERT_TRUE(animation && clip);
  animation->Play(clip, {.speed = 0, .wrapMode = mz::WrapMode::kOnce});
  float lowest = 1e9f, highest = -1e9f, front = -1e9f;
  for (float t = 0; t <= clip->length() + 1e-4f; t += 1.0f / 60) {
    animation->playingState()->SetTime(t);
    animation->Sample();
    const mz::Bounds b = DrawnBounds(animation->gameObject());
    lowest = std::min(lowest, b.min().y);
    highest = std::max(highest, b.min().y);
    front = std::max(front, b.max().z);
  }
  EXPECT_GE(lowest, -0.06f) << "sinks into the floor";
  EXPECT_LE(highest, 0.1f) << "floats clear of the floor";
  if (c.crash) {
    EXPECT_LE(front, 0.45f + 0.02f) << "reaches past the body into what it hit";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runner, FigureClips,
    ::testing::Values(ClipCase{"Run", [](const HeroController& h) { return h.aniRunNormal; }, false},
                      ClipCase{"Roll", [](const HeroController& h) { return h.aniDownNormal[0]; }, false},
                      ClipCase{"Slide", [](const HeroController& h) { return h.aniDownNormal[1]; }, false},
                      ClipCase{"SlideMagnet", [](const HeroController& h) { return h.aniDownMagnet[0]; }, false},
                      ClipCase{"SideStep", [](const HeroController& h) { return h.aniLeftNormal; }, false},
                      ClipCase{"Stumble", [](const HeroController& h) { return h.aniStumble[0]; }, false},
                      ClipCase{"Graze", [](const HeroController& h) { return h.aniSideLeft; }, false},
                      ClipCase{"DieFront", [](const HeroController& h) { return h.aniDieFront; }, true},
                      ClipCase{"DieBack", [](const HeroController& h) { return h.aniDieBack; }, true},
                      ClipCase{"DieCatch", [](const HeroController& h) { return h.aniDieCatch; }, false}),
    [](const ::testing::TestParamInfo<ClipCase>& i) { return std::string(i.param.name); });

// ---- crashes on real chunks ------------------------------------------------------------------------

struct CrashCase {
  const char* name;
  const char* road;  // laid after a plain chunk that starts 45 behind the runner
  int lane;
  const char* hit;  // the obstacle's collider in the chunk
  StatusHero fall;
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashLook : public RunnerTest, public ::testing::WithParamInterface<CrashCase> {};

// Running head-on into an obstacle: from the crash to the end of the clip nothing of the figure is
// inside the obstacle's box, and the figure ends lying on the floor; a burst plays on the face where
// it hit, the view shakes for a moment, and the chaser, even from far, comes up into view.
TEST_P(CrashLook, StopsAgainstTheFaceAndEndsOnTheFloor) {
  const CrashCase& c = GetParam();
  auto laid = LayRoad({"U01", c.road}, -45);
  parts_.camera->GetComponent<mz::Animator>()->SetTrigger("TriPlay");
  Seconds(1.4f);
  StartRun();
  PutInLane(c.lane);
  Modules::distanceEnemy = 2;  // far and out of sight
  enemy().SetNearFarPoint(true);
  ASSERT_FALSE(enemy().gameObject()->GetChild("Hips")->activeSelf());
  mz::Collider* obstacle = laid[1]->GetChild(c.hit)->GetComponent<mz::Collider>();
  Until([&] { return Modules::statusGame != StatusGame::play; }, 5);
  ASSERT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero().statusHero, c.fall);

  const mz::Bounds box = obstacle->bounds();
  mz::SceneObject* burst = hero().effectCrash.Get();
  ASSERT_TRUE(burst);
  EXPECT_TRUE(burst->GetComponent<mz::ParticleSystem>()->isPlaying());
  EXPECT_NEAR(burst->transform().position().z, box.min().z, 0.01f) << "the burst is on the face that was hit";
  float shake = 0;
  for (int f = 0; f < 70; ++f) {  // the clip plays in a second
    const mz::Bounds figure = DrawnBounds(hero().myAnimation->gameObject());
    EXPECT_LE(figure.max().z, box.min().z + 0.02f) << "frame " << f << ": the figure is inside the obstacle";
    shake = std::max(shake, camera().shakeOffset().Magnitude());
    Frames(1);
  }
  EXPECT_GT(shake, 0.05f);
  EXPECT_EQ(camera().shakeOffset().Magnitude(), 0) << "a short shake";
  const mz::Bounds lying = DrawnBounds(hero().myAnimation->gameObject());
  EXPECT_NEAR(lying.min().y, Y(), 0.05f) << "lies on the floor, not under it";
  EXPECT_LT(lying.max().y - Y(), 1.2f) << "lies down";

  Seconds(2);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "only the drawn chaser came up";
  EXPECT_TRUE(enemy().gameObject()->GetChild("Hips")->activeSelf());
  mz::Camera* view = parts_.camera->GetComponent<mz::Camera>();
  const mz::Vector3 chaser = view->WorldToViewportPoint(enemy().transform()->position() + mz::Vector3{0, 1.5f, 0});
  EXPECT_GT(chaser.z, 0);
  EXPECT_TRUE(chaser.x > 0 && chaser.x < 1 && chaser.y > 0 && chaser.y < 1) << "the chaser is in the view";
  EXPECT_GT(std::fabs(enemy().transform()->position().x - X()), 1.0f) << "beside the runner, not over it";

  // A revive puts the figure back on its body.
  hero().ReStart(0);
  EXPECT_EQ(hero().myAnimation->gameObject()->transform().localPosition().z, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, CrashLook,
    ::testing::Values(CrashCase{"LowBarrier", "U02", 0, "Displays/BarrierLow/Hit", StatusHero::fallA},
                      CrashCase{"Block", "U17", -1, "Displays/BarrierBlock/Hit", StatusHero::fallA},
                      CrashCase{"HighBarrier", "U04", 1, "Displays/BarrierHigh/Hit", StatusHero::fallA},
                      CrashCase{"Train", "U05", 0, "Displays/Train/Hit", StatusHero::fallA}),
    [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.name); });

// ---- the jump in the view ----------------------------------------------------------------------------

struct JumpCase {
  const char* name;
  bool sneakers;
  float height;  // of the climb
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpInTheView : public RunnerTest, public ::testing::WithParamInterface<JumpCase> {};

// At the top of a jump on foot the runner stays clear of the top fifth of the view (the track ahead
// shows above it); the camera still takes only part of the climb.
TEST_P(JumpInTheView, StaysOutOfTheTopOfTheView) {
  const JumpCase& c = GetParam();
  LayRoad({"U03", "U01"}, -30);  // open sky: room for the super-sneaker jump
  parts_.camera->GetComponent<mz::Animator>()->SetTrigger("TriPlay");
  Seconds(1.4f);
  StartRun();
  conveyor_->speed = 0;
  Seconds(0.5f);
  mz::Camera* view = parts_.camera->GetComponent<mz::Camera>();
  const float cameraOnTheGround = parts_.camera->transform().position().y;
  Modules::usePower = c.sneakers;
  hero().MoveUp(true);
  float top = 1, peak = 0, cameraAtPeak = 0;
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    const mz::Bounds b = DrawnBounds(hero().myAnimation->gameObject());
    top = std::min(top, 1 - view->WorldToViewportPoint({b.center.x, b.max().y, b.center.z}).y);
    if (Y() > peak) {
      peak = Y();
      cameraAtPeak = parts_.camera->transform().position().y;
    }
  }
  EXPECT_NEAR(peak, c.height, 0.1f);
  EXPECT_GE(top, 0.2f) << "the head went into the top fifth of the view";
  EXPECT_LT(cameraAtPeak - cameraOnTheGround, peak * (1 - 1 / 3.5f) + 0.01f) << "the camera takes part of the climb";
}

INSTANTIATE_TEST_SUITE_P(OnFoot, JumpInTheView,
                         ::testing::Values(JumpCase{"Plain", false, 5}, JumpCase{"SuperSneakers", true, 7}),
                         [](const ::testing::TestParamInfo<JumpCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace runnertest
