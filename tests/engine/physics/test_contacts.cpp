// Contact starts, stays and ends, triggers, and how the callbacks reach the components.
#include <cmath>

#include "physics_test_support.h"

namespace mz::physics_testing {
namespace {

TEST_F(PhysicsTest, BoxDroppedOnMovingGroundStartsOnItsBottomFaceAndEndsWhenTheGroundSlidesAway) {
  SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {4, 1, 4});
  auto* groundLog = ground->AddComponent<ContactLog>();
  SceneObject* box = MakeBody("Box", {0, 1, 0}, {1, 1, 1});
  box->GetComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* log = box->AddComponent<ContactLog>();

  // The ground moves by its transform every step, as the track does; the box does not ride along.
  float groundX = 0;
  float groundXAtExit = -1;
  for (int i = 0; i < 50; ++i) {
    groundX += 0.1f;
    ground->transform().SetPosition({groundX, -0.5f, 0});
    engine.Frame(0.02f);
    if (groundXAtExit < 0 && log->Count("exit")) groundXAtExit = groundX;
  }

  EXPECT_EQ(log->Count("enter", "Ground"), 1);
  EXPECT_EQ(log->Count("exit", "Ground"), 1);
  EXPECT_GT(log->Count("stay", "Ground"), 5);
  const auto* enter = log->First("enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->collision.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(enter->collision.rigidbody, nullptr);
  EXPECT_GT(enter->collision.relativeVelocity.y, 5);  // the box came down fast onto it
  ASSERT_GE(enter->collision.contactCount(), 3);
  for (size_t i = 0; i < enter->local.size(); ++i) {
    const ContactPoint& p = enter->collision.contacts[i];
    const Vector3 local = enter->local[i];
    EXPECT_NEAR(local.y, -0.5f, 0.03f);
    EXPECT_LE(std::fabs(local.x), 0.51f);
    EXPECT_LE(std::fabs(local.z), 0.51f);
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);
    EXPECT_LE(p.separation, 0.01f);
    EXPECT_EQ(p.thisCollider, box->GetComponent<BoxCollider>());
    EXPECT_EQ(p.otherCollider, ground->GetComponent<BoxCollider>());
  }
  // It ended only once the ground's edge had passed under the box's far side...
  EXPECT_GT(groundXAtExit, 2.4f);
  // ...and the box then fell.
  EXPECT_LT(box->transform().position().y, -1);

  // The static ground heard the same story, with the normal turned round.
  EXPECT_EQ(groundLog->Count("enter", "Box"), 1);
  EXPECT_EQ(groundLog->Count("exit", "Box"), 1);
  const auto* groundEnter = groundLog->First("enter");
  ASSERT_NE(groundEnter, nullptr);
  EXPECT_EQ(groundEnter->collision.rigidbody, box->GetComponent<Rigidbody>());
  ASSERT_FALSE(groundEnter->collision.contacts.empty());
  EXPECT_NEAR(groundEnter->collision.contacts[0].normal.y, -1, 1e-3f);
  EXPECT_LT(groundEnter->collision.relativeVelocity.y, -5);
}

// The runner reads a touch in its body collider's own coordinates: x > 0.05 is its right side,
// x < -0.05 its left, a touch centred across it and ahead of it is in front.
std::string SideOf(const std::vector<Vector3>& points) {
  const Vector3 l = AverageLocal(points);
  if (l.y < -0.3f) return "bottom";
  if (std::fabs(l.x) <= 0.05f) return l.z > 0 ? "front" : "back";
  return l.x > 0 ? "right" : "left";
}

struct SideCase {
  const char* name;
  float runnerYaw;  // degrees; at 90 the runner faces +x and its left is +z
  Vector3 start;
  Vector3 step;  // per physics step
  Vector3 size;
  const char* side;
};

class SideTouch : public PhysicsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideTouch, PointsReadInTheBodyCollidersOwnCoordinates) {
  const SideCase& c = GetParam();
  // The runner: a body on the root, its collider on a child with a centre of its own.
  SceneObject* runner = CreateObject("Runner");
  runner->transform().SetEulerAngles({0, c.runnerYaw, 0});
  auto* body = runner->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
  SceneObject* part = CreateObject("Body", &runner->transform());
  part->transform().SetLocalPosition({0, 0.5f, 0});
  auto* collider = part->AddComponent<BoxCollider>();
  collider->SetCenter({0, 0.5f, 0});
  collider->SetSize({1, 2, 1});
  auto* log = runner->AddComponent<ContactLog>();

  SceneObject* obstacle = MakeBox("Obstacle", c.start, c.size);
  Vector3 at = c.start;
  for (int i = 0; i < 30 && !log->Count("enter"); ++i) {
    at += c.step;
    obstacle->transform().SetPosition(at);
    engine.Frame(0.02f);
  }

  const auto* enter = log->First("enter", "Obstacle");
  ASSERT_NE(enter, nullptr) << c.name;
  ASSERT_FALSE(enter->collision.contacts.empty());
  EXPECT_EQ(enter->collision.contacts[0].thisCollider, collider);
  EXPECT_EQ(SideOf(enter->local), c.side) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SideTouch,
    ::testing::Values(SideCase{"right", 0, {3, 1, 0}, {-0.3f, 0, 0}, {1, 2, 1}, "right"},
                      SideCase{"left", 0, {-3, 1, 0}, {0.3f, 0, 0}, {1, 2, 1}, "left"},
                      SideCase{"front at track speed", 0, {0, 1, 6}, {0, 0, -1.3f}, {3, 2, 0.5f}, "front"},
                      SideCase{
                          "front of a turned runner", 90, {6, 1, 0}, {-1.3f, 0, 0}, {0.5f, 2, 3}, "front"},
                      SideCase{"left of a turned runner", 90, {0, 1, 3}, {0, 0, -0.3f}, {1, 2, 1}, "left"}),
    [](const ::testing::TestParamInfo<SideCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

struct TriggerCase {
  const char* name;
  Vector3 pickupSize;
  bool kinematicRunner;
};

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerPass, EntersOnceAndExitsOnceOnBothSides) {
  const TriggerCase& c = GetParam();
  SceneObject* runner = MakeBody("Runner", {0, 1, 0}, {1, 2, 1}, false);
  runner->GetComponent<Rigidbody>()->SetKinematic(c.kinematicRunner);
  auto* runnerLog = runner->AddComponent<ContactLog>();
  SceneObject* pickup = MakeBox("Pickup", {0, 1, 8}, c.pickupSize);
  pickup->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* pickupLog = pickup->AddComponent<ContactLog>();

  for (int i = 1; i <= 14; ++i) {
    pickup->transform().SetPosition({0, 1, 8 - 1.3f * static_cast<float>(i)});
    engine.Frame(0.02f);
  }

  EXPECT_EQ(runnerLog->Count("trigger enter", "Pickup"), 1);
  EXPECT_EQ(runnerLog->Count("trigger exit", "Pickup"), 1);
  EXPECT_EQ(pickupLog->Count("trigger enter", "Runner"), 1);
  EXPECT_EQ(pickupLog->Count("trigger exit", "Runner"), 1);
  EXPECT_EQ(runnerLog->Count("enter"), 0);
  // A trigger pushes nothing.
  EXPECT_NEAR(runner->transform().position().z, 0, 1e-4f);
  const auto* enter = pickupLog->First("trigger enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->collision.collider, runner->GetComponent<BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerPass,
                         ::testing::Values(TriggerCase{"ThickPickup", {1, 1, 1}, false},
                                           TriggerCase{"ThinPickupAtTrackSpeed", {1, 1, 0.1f}, false},
                                           TriggerCase{"ThinPickupPastAKinematicRunner", {1, 1, 0.1f}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SwitchingAnObjectOffEndsItsContacts) {
  SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  auto* groundLog = ground->AddComponent<ContactLog>();
  SceneObject* box = MakeBody("Box", {0, 0.5f, 0}, {1, 1, 1});
  auto* boxLog = box->AddComponent<ContactLog>();
  Frames(150);  // long enough at rest to fall asleep
  ASSERT_EQ(boxLog->Count("enter", "Ground"), 1);
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());

  // The ground leaves: the box hears the end at the next step and wakes; the switched-off ground
  // hears nothing.
  ground->SetActive(false);
  engine.Frame(0.02f);
  EXPECT_EQ(boxLog->Count("exit", "Ground"), 1);
  EXPECT_EQ(groundLog->Count("exit"), 0);
  EXPECT_EQ(world.stats().touchingPairs, 0);
  EXPECT_FALSE(box->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_LT(box->transform().position().y, 0.5f);

  // Back again, it is touched again.
  ground->SetActive(true);
  Frames(5);
  EXPECT_EQ(boxLog->Count("enter", "Ground"), 2);

  // Switching the box's collider off ends the contact for the ground.
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_EQ(groundLog->Count("exit", "Box"), 1);
  EXPECT_EQ(boxLog->Count("exit", "Ground"), 2);
}

/// Destroys or disables another component the first time its object is touched.
class Spoiler : public Component {
  MZ_COMPONENT(Spoiler)

 public:
  Component* victim = nullptr;
  bool destroy = true;
  void OnCollisionEnter(const Collision&) override {
    if (!victim) return;
    if (destroy)
      Destroy(victim);
    else
      victim->SetEnabled(false);
    victim = nullptr;
  }
};

TEST_F(PhysicsTest, AComponentDestroyedOrDisabledByAnEarlierCallbackIsSkipped) {
  MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  std::string heard[2];
  for (bool destroy : {true, false}) {
    SceneObject* box =
        MakeBody(destroy ? "Destroyed" : "Disabled", {destroy ? -2.0f : 2.0f, 0.6f, 0}, {1, 1, 1});
    auto* spoiler = box->AddComponent<Spoiler>();
    auto* victim = box->AddComponent<ContactLog>();
    auto* witness = box->AddComponent<ContactLog>();
    std::string& victimHeard = heard[destroy ? 0 : 1];
    victim->text = &victimHeard;
    spoiler->victim = victim;
    spoiler->destroy = destroy;
    for (int i = 0; i < 10 && !witness->Count("enter"); ++i) engine.Frame(0.02f);
    // The callbacks ran in component order: the spoiler, then (not) the victim, then the witness.
    EXPECT_EQ(witness->Count("enter", "Ground"), 1);
    EXPECT_EQ(victimHeard, "");
  }
}

TEST_F(PhysicsTest, CollidersOnChildObjectsBelongToTheBodyAndBothObjectsHearTheirContacts) {
  MakeBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject* runner = CreateObject("Runner");
  runner->transform().SetPosition({0, 3, 0});
  auto* body = runner->AddComponent<Rigidbody>();
  body->SetFreezeRotation(true);
  auto* bodyLog = runner->AddComponent<ContactLog>();
  SceneObject* feet = MakeBox("Feet", {0, 2.5f, 0}, {1, 1, 1}, &runner->transform());
  SceneObject* head = MakeBox("Head", {0, 3.5f, 0}, {1, 1, 1}, &runner->transform());
  auto* feetLog = feet->AddComponent<ContactLog>();
  auto* headLog = head->AddComponent<ContactLog>();

  Frames(30);
  EXPECT_EQ(feet->GetComponent<BoxCollider>()->attachedRigidbody(), body);
  EXPECT_EQ(head->GetComponent<BoxCollider>()->attachedRigidbody(), body);
  // The two boxes fell as one: the feet stand on the ground, the head stays on top of them.
  EXPECT_NEAR(feet->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(head->transform().position().y, 1.5f, 0.03f);
  // The body's object hears the contact of its feet, and so does the feet's own object.
  EXPECT_EQ(bodyLog->Count("enter", "Ground"), 1);
  EXPECT_EQ(feetLog->Count("enter", "Ground"), 1);
  EXPECT_EQ(headLog->Count("enter"), 0);
  ASSERT_NE(feetLog->First("enter"), nullptr);
  EXPECT_EQ(feetLog->First("enter")->collision.contacts[0].thisCollider, feet->GetComponent<BoxCollider>());

  // Without the body the boxes are static: they stay where they are and stop being in contact.
  body->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(feet->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(feetLog->Count("exit", "Ground"), 1);
}

// ---- determinism --------------------------------------------------------------------------------

std::string RunBusyScene() {
  Engine engine;
  PhysicsWorld world;
  engine.AddModule(&world);
  std::string text;
  SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {12, 1, 60});
  SceneObject* wall = MakeBox("Wall", {1.5f, 1, 20}, {2, 2, 0.4f});
  SceneObject* pickup = MakeBox("Pickup", {-1.5f, 1, 14}, {1, 1, 0.2f});
  pickup->GetComponent<BoxCollider>()->SetTrigger(true);
  for (SceneObject* o : {ground, wall, pickup}) o->AddComponent<ContactLog>()->text = &text;
  for (int i = 0; i < 6; ++i) {
    SceneObject* b = MakeBody(
        ("Box" + std::to_string(i)).c_str(),
        {-2.5f + static_cast<float>(i), 1.0f + 0.7f * static_cast<float>(i), 0.3f * static_cast<float>(i)},
        {0.8f, 0.8f, 0.8f});
    b->transform().SetEulerAngles({10.0f * static_cast<float>(i), 25.0f * static_cast<float>(i), 0});
    b->AddComponent<ContactLog>()->text = &text;
  }
  for (int step = 0; step < 60; ++step) {
    for (SceneObject* o : {ground, wall, pickup}) o->transform().Translate({0, 0, -0.6f}, true);
    engine.Frame(0.02f);
  }
  char buf[96];
  for (int i = 0; i < 6; ++i) {
    Vector3 p = FindObject("Box" + std::to_string(i))->transform().position();
    std::snprintf(buf, sizeof buf, "Box%d at %.5f %.5f %.5f\n", i, p.x, p.y, p.z);
    text += buf;
  }
  return text;
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSameContacts) {
  RegisterPhysicsComponents();
  const std::string first = RunBusyScene();
  const std::string second = RunBusyScene();
  EXPECT_NE(first.find("enter Wall"), std::string::npos);
  EXPECT_NE(first.find("trigger enter Pickup"), std::string::npos);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace mz::physics_testing
