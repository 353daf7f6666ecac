// Rigid bodies: gravity, the controls game code uses, smoothing, layers, shape changes and
// bodies loaded from prefab data.
#include <nlohmann/json.hpp>

#include "engine/core/prefab.h"
#include "physics_test_support.h"

namespace mz::physics_testing {
namespace {

using physics_layers::kBarrier;
using physics_layers::kHero;
using physics_layers::kTerrain;

// Drives rigid bodies through a real physics world and checks where they end up and which contacts
// they report. The fixture gives every test a fresh engine and world, and engine.Frame(0.02f)
// advances them by one physics step. Tests change velocities, flags, layers or transforms between
// frames, then step and compare the transform, the body's own state and the counts in a
// ContactLog. Expected values follow from the step length, unit masses and a default gravity of
// 100 units/s² downwards, with tolerances for solver error.
TEST_F(PhysicsTest, DefaultGravityGivesThePlainJumpItsFall) {
  EXPECT_EQ(Physics::gravity(), PhysicsWorld::kDefaultGravity);
  MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  // The top of a plain jump: the runner's feet 5 units up, pushed down at 7.5 units/s.
  SceneObject* runner = MakeBody("Runner", {0, 6, 0}, {1, 2, 1});
  auto* body = runner->GetComponent<Rigidbody>();
  body->SetFreezeRotation(true);
  auto* log = runner->AddComponent<ContactLog>();
  body->AddForce({0, -7.5f, 0}, ForceMode::VelocityChange);
  int frames = 0;
  while (!log->Count("enter") && frames < 100) {
    engine.Frame(0.02f);
    ++frames;
  }
  // With 0.3 s of climb and 0.25 s of hang before it, the landing comes ~0.8 s after take-off.
  const float fall = 0.02f * static_cast<float>(frames);
  // Solving 5 = 7.5t + 50t² gives t = 0.25 s, so the landing should take 12 or 13 frames; the
  // limits allow roughly 10 to 16.
  EXPECT_GE(fall, 0.2f);
  EXPECT_LE(fall, 0.32f);
}

TEST_F(PhysicsTest, BodyFollowsVelocitySleepFrozenTurnsAndKinematicSwitches) {
  SceneObject* o = MakeBody("Body", {0, 10, 0}, {1, 1, 1}, false);
  auto* rb = o->GetComponent<Rigidbody>();

  rb->SetVelocity({5, 0, 0});
  Frames(10);
  // 5 units/s over 10 steps of 0.02 s is 1 unit.
  EXPECT_NEAR(o->transform().position().x, 1, 1e-3f);
  rb->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  rb->AddForce({0, 0, 4}, ForceMode::Impulse);  // mass 1: another 4 units/s
  // Both pushes show in the velocity before any step runs: 2 + 4 / 1 = 6.
  EXPECT_NEAR(rb->velocity().z, 6, 1e-4f);
  rb->AddForce({0, 50, 0}, ForceMode::Force);  // acts over the next step
  engine.Frame(0.02f);
  // A Force is spread over time: 50 * 0.02 s / mass 1 = 1 unit/s, with gravity still off.
  EXPECT_NEAR(rb->velocity().y, 1, 1e-4f);

  // Asleep it stays put, gravity or not, until woken.
  rb->SetUseGravity(true);
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  const Vector3 at = o->transform().position();
  Frames(5);
  EXPECT_EQ(o->transform().position(), at);
  rb->WakeUp();
  Frames(5);
  EXPECT_LT(o->transform().position().y, at.y - 0.5f);

  // Frozen rotation ignores spin.
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);
  rb->SetAngularVelocity({0, 3, 0});
  const Quaternion turn = o->transform().rotation();
  Frames(5);
  EXPECT_LT(Quaternion::Angle(o->transform().rotation(), turn), 0.01f);
  rb->SetFreezeRotation(false);
  rb->SetAngularVelocity({0, 3, 0});
  Frames(5);
  // 3 rad/s for 5 steps of 0.02 s turns the body 0.3 rad, about 17.2 degrees. The same spin set
  // while frozen must not add to it.
  EXPECT_NEAR(Quaternion::Angle(o->transform().rotation(), turn), 0.3f * mathf::kRad2Deg, 1);

  // Kinematic: follows its transform, ignores velocity; handed back, it starts at rest.
  rb->SetKinematic(true);
  o->transform().SetPosition({0, 20, 0});
  rb->SetVelocity({9, 9, 9});
  Frames(5);
  EXPECT_EQ(o->transform().position(), Vector3(0, 20, 0));
  EXPECT_NEAR(rb->position().y, 20, 1e-4f);
  rb->SetKinematic(false);
  rb->SetUseGravity(true);
  // The 9, 9, 9 set while kinematic must not come back as motion once the body is dynamic again.
  EXPECT_EQ(rb->velocity(), Vector3());
  rb->AddForce({0, -7.5f, 0}, ForceMode::VelocityChange);
  engine.Frame(0.02f);
  // The push survives the switch and one step of gravity adds to it: -7.5 - 2 = -9.5.
  EXPECT_NEAR(rb->velocity().y, -7.5f - 100 * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, SmoothingShowsTheBodyBetweenItsLastTwoSteps) {
  SceneObject* o = MakeBody("Body", {0, 0, 0}, {1, 1, 1}, false);
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetInterpolate(true);
  rb->SetVelocity({10, 0, 0});
  engine.Frame(0.02f);  // one step: the body is at 0.2, shown where the step began
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(o->transform().position().x, 0, 1e-4f);
  engine.Frame(0.01f);  // no step: half way
  // Half a step has passed since the step from 0 to 0.2, so the shown position is 0.1 while the
  // body itself stays at 0.2.
  EXPECT_NEAR(o->transform().position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-4f);

  // Placing the body by hand wins over smoothing.
  o->transform().SetPosition({5, 0, 0});
  // This 0.01 s and the one left over from before make up a full step, which moves the body 0.2 on
  // from the new place at 5.
  engine.Frame(0.01f);
  EXPECT_NEAR(rb->position().x, 5.2f, 1e-3f);

  rb->SetInterpolate(false);
  engine.Frame(0.02f);
  EXPECT_EQ(o->transform().position(), rb->position());
}

TEST_F(PhysicsTest, LayersKeptApartByTheMatrixPassThroughEachOther) {
  SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  ground->SetLayer(kTerrain);
  SceneObject* body = MakeBody("Body", {0, 2, 0}, {1, 1, 1});
  body->SetLayer(kHero);
  body->GetComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* log = body->AddComponent<ContactLog>();

  Physics::IgnoreLayerCollision(kHero, kTerrain);
  // Asked with the layers swapped: the matrix holds for the pair, whichever comes first.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kTerrain, kHero));
  Frames(20);
  EXPECT_LT(body->transform().position().y, -1);
  EXPECT_EQ(log->Count("enter"), 0);

  Physics::IgnoreLayerCollision(kHero, kTerrain, false);
  body->transform().SetPosition({0, 2, 0});
  // The fall through the ground left the body at about 40 units/s (0.4 s at 100 units/s²), which
  // must not carry over into the second drop.
  body->GetComponent<Rigidbody>()->SetVelocity({});
  Frames(20);
  EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(log->Count("enter", "Ground"), 1);

  // Moving the body to a layer the ground ignores lets it drop.
  Physics::IgnoreLayerCollision(kBarrier, kTerrain);
  body->SetLayer(kBarrier);
  Frames(20);
  EXPECT_LT(body->transform().position().y, -1);
  // Losing the pair through a layer change must still report the end of the contact.
  EXPECT_EQ(log->Count("exit", "Ground"), 1);
}

TEST_F(PhysicsTest, RollingHalvesTheBodyColliderSoALowBarPassesOver) {
  for (bool rolling : {false, true}) {
    SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 80});
    SceneObject* runner = CreateObject("Runner");
    auto* body = runner->AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    auto* log = runner->AddComponent<ContactLog>();
    SceneObject* part = MakeBox("Body", {0, 1, 0}, {1, 2, 1}, &runner->transform());
    // Gives the runner a few steps standing on the ground before its shape changes.
    Frames(3);
    if (rolling) {
      // Scaled to half, the 2-unit box is 1 high, and centred at 0.5 it still stands on the
      // ground. It then spans y 0 to 1, under the bar's 1.3 to 1.9, while the unscaled box reaches
      // 2 and is hit.
      part->transform().SetLocalScale({1, 0.5f, 1});
      part->transform().SetLocalPosition({0, 0.5f, 0});
    }
    SceneObject* bar = MakeBox("Bar", {0, 1.6f, 8}, {3, 0.6f, 0.5f});
    for (int i = 1; i <= 14; ++i) {
      // The bar moves 1.3 a step, less than the 1.5 of both depths together, so it cannot jump
      // past the runner between two steps.
      bar->transform().SetPosition({0, 1.6f, 8 - 1.3f * static_cast<float>(i)});
      engine.Frame(0.02f);
    }
    EXPECT_EQ(log->Count("enter", "Bar"), rolling ? 0 : 1) << (rolling ? "rolling" : "running");
    // Both passes share one world and build in the same places, so the first pass's objects have
    // to go before the second begins.
    for (SceneObject* o : {ground, runner, bar}) Destroy(o);
    engine.Frame(0.02f);
  }
}

// A change to a collider on a child of a body must reach the world even when the body itself moves in
// the same frame (the runner moves every frame, and widens or halves its body collider as it goes).
// The body runs forward past a trigger whose near side is 0.4 beyond the body's box: only the changed
// box reaches it.
struct ChildColliderChange {
  const char* name;
  bool reaches;  // the changed box reaches the side trigger
  void (*change)(SceneObject* part);
  friend void PrintTo(const ChildColliderChange& c, std::ostream* os) { *os << c.name; }
};

class ChildColliderChanges : public PhysicsTest, public ::testing::WithParamInterface<ChildColliderChange> {};

TEST_P(ChildColliderChanges, ReachTheWorldWhileTheBodyMoves) {
  for (bool kinematic : {true, false}) {
    SceneObject* runner = CreateObject("Runner");
    auto* body = runner->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetKinematic(kinematic);
    body->SetInterpolate(true);
    SceneObject* part = MakeBox("Body", {0, 1, 0}, {1, 2, 1}, &runner->transform());
    SceneObject* coin = MakeBox("Coin", {1.1f, 1, 6}, {0.4f, 0.4f, 0.4f});
    coin->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* log = coin->AddComponent<ContactLog>();
    Frames(3);
    for (int i = 1; i <= 20; ++i) {
      if (i == 4) GetParam().change(part);
      // Game code moves the body after the change, as the runner's frame does.
      runner->transform().SetPosition({0, 0, 0.6f * static_cast<float>(i)});
      engine.Frame(0.02f);
    }
    EXPECT_EQ(log->Count("trigger enter", "Body"), GetParam().reaches ? 1 : 0)
        << GetParam().name << (kinematic ? ", kinematic body" : ", dynamic body");
    for (SceneObject* o : {runner, coin}) Destroy(o);
    engine.Frame(0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildColliderChanges,
    ::testing::Values(
        ChildColliderChange{"unchanged", false, [](SceneObject*) {}},
        ChildColliderChange{"object widened", true,
                            [](SceneObject* p) { p->transform().SetLocalScale({2, 1, 1}); }},
        ChildColliderChange{"object moved aside", true,
                            [](SceneObject* p) { p->transform().SetLocalPosition({0.7f, 1, 0}); }},
        ChildColliderChange{"box widened", true,
                            [](SceneObject* p) { p->GetComponent<BoxCollider>()->SetSize({2, 2, 1}); }},
        ChildColliderChange{"box centre moved aside", true,
                            [](SceneObject* p) { p->GetComponent<BoxCollider>()->SetCenter({0.7f, 0, 0}); }},
        ChildColliderChange{"box made a wider trigger", true,  // it rides along as a trigger of its own
                            [](SceneObject* p) {
                              p->transform().SetLocalScale({2, 1, 1});
                              p->GetComponent<BoxCollider>()->SetTrigger(true);
                            }},
        ChildColliderChange{"box switched off", false,
                            [](SceneObject* p) {
                              p->transform().SetLocalScale({2, 1, 1});
                              p->GetComponent<BoxCollider>()->SetEnabled(false);
                            }},
        ChildColliderChange{"box switched off and on widened", true,
                            [](SceneObject* p) {
                              p->GetComponent<BoxCollider>()->SetEnabled(false);
                              p->transform().SetLocalScale({2, 1, 1});
                              p->GetComponent<BoxCollider>()->SetEnabled(true);
                            }}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(PhysicsTest, PrefabDataCarriesBodiesAndColliders) {
  const auto j = nlohmann::json::parse(R"({
    "name": "Chunk", "layer": "Zev-Terrain",
    "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [6, 1, 20]}],
    "children": [
      {"name": "Crate", "position": [0, 3, 0],
       "components": [{"type": "Rigidbody", "mass": 2, "drag": 0.1, "constraints": 112, "interpolate": true},
                      {"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Coin", "position": [0, 1, 5],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]}]}]})");
  PrefabLoad load = LoadPrefab(j, engine.activeScene());
  ASSERT_TRUE(load.root) << load.error;
  SceneObject* crate = load.root->GetChild("Crate");
  auto* rb = crate->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass(), 2);
  EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_TRUE(rb->interpolate());
  // The data leaves gravity out, so this checks the default.
  EXPECT_TRUE(rb->useGravity());
  EXPECT_TRUE(load.root->GetChild("Coin")->GetComponent<BoxCollider>()->isTrigger());
  EXPECT_EQ(load.root->GetComponent<BoxCollider>()->size(), Vector3(6, 1, 20));
  EXPECT_EQ(load.root->layer(), kTerrain);

  // Chunks are 6 wide, so at 20 to the side the copy's ground lies clear of the original's and
  // each crate needs its own chunk to land on.
  SceneObject* copy = Instantiate(load.root, {20, 0, 0}, Quaternion::identity());
  Frames(30);
  // Both crates came to rest on their own chunk.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(copy->GetChild("Crate")->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(copy->GetChild("Crate")->transform().position().x, 20, 1e-3f);
  EXPECT_EQ(world.stats().bodies, 2);
  // Chunk, crate and coin have one collider each, times two chunks; only the crates are bodies.
  EXPECT_EQ(world.stats().colliders, 6);
}

}  // namespace
}  // namespace mz::physics_testing
