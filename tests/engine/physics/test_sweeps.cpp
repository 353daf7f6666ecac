// Fast movers: static colliders moved by their transforms and kinematic bodies never pass
// through a resting body between two steps.
#include "physics_test_support.h"

namespace mz::physics_testing {
namespace {

struct WallCase {
  const char* name;
  Vector3 size;
  float perStep;  // units the wall moves towards the body each step
};

class MovingWall : public PhysicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(MovingWall, IsMetByTheRestingBodyInTheStepItArrives) {
  const WallCase& c = GetParam();
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 80});
  SceneObject* body = MakeBody("Body", {0, 1, 0}, {1, 2, 1});
  body->GetComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* log = body->AddComponent<ContactLog>();
  Frames(5);  // settle on the ground

  // The wall moves by its transform, as the track does, and would cross the body within one step.
  const float reach = 0.5f + 0.5f * c.size.z;  // wall centre touching the body's front face
  SceneObject* wall = MakeBox("Wall", {0, 1.2f, 6}, c.size);
  auto* wallLog = wall->AddComponent<ContactLog>();
  float z = 6;
  int64_t arrival = -1;  // the frame whose step carries the wall past the body's front face
  for (int i = 0; i < 14 && !log->Count("enter", "Wall"); ++i) {
    z -= c.perStep;
    wall->transform().SetPosition({0, 1.2f, z});
    engine.Frame(0.02f);
    if (arrival < 0 && z < reach) arrival = Time::frameCount;
  }
  const auto* enter = log->First("enter", "Wall");
  ASSERT_NE(enter, nullptr) << c.name;
  EXPECT_EQ(enter->frame, arrival) << c.name;
  // The wall met the body's front face, coming at it.
  EXPECT_GT(AverageLocal(enter->local).z, 0.4f) << c.name;
  for (const ContactPoint& p : enter->collision.contacts) EXPECT_LT(p.normal.z, -0.99f);
  EXPECT_NEAR(enter->collision.relativeVelocity.z, -c.perStep / 0.02f, 0.5f);
  EXPECT_EQ(wallLog->Count("enter", "Body"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingWall,
                         ::testing::Values(WallCase{"ThinWallAtTrackSpeed", {3, 2, 0.1f}, 1.3f},
                                           WallCase{"WallAtTwiceTrackSpeed", {3, 2, 0.3f}, 2.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicBodyPushesARestingBodyAndNeverPassesThroughIt) {
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 200});
  SceneObject* box = MakeBody("Box", {0, 0.5f, 0}, {1, 1, 1});
  auto* log = box->AddComponent<ContactLog>();
  SceneObject* pusher = MakeBody("Pusher", {0, 0.6f, -6}, {2, 1, 0.2f}, false);
  pusher->GetComponent<Rigidbody>()->SetKinematic(true);
  auto* pusherLog = pusher->AddComponent<ContactLog>();
  Frames(5);

  float z = -6;
  for (int i = 0; i < 20; ++i) {
    z += 1.3f;
    pusher->transform().SetPosition({0, 0.6f, z});
    engine.Frame(0.02f);
    ASSERT_GT(box->transform().position().z, z) << "after step " << i;
  }
  EXPECT_GE(log->Count("enter", "Pusher"), 1);
  EXPECT_GE(pusherLog->Count("enter", "Box"), 1);
  // It was pushed, not merely nudged: it left at about the pusher's speed.
  EXPECT_GT(box->transform().position().z, 10);
}

TEST_F(PhysicsTest, AColliderPlacedFarAwayInOneStepIsNotSweptThroughBodies) {
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  SceneObject* body = MakeBody("Body", {0, 1, 0}, {1, 2, 1});
  auto* log = body->AddComponent<ContactLog>();
  SceneObject* chunk = MakeBox("Chunk", {0, 1, -30}, {4, 2, 1});
  Frames(5);
  // A recycled chunk jumps from behind the runner to far ahead of it.
  chunk->transform().SetPosition({0, 1, 30});
  Frames(2);
  EXPECT_EQ(log->Count("enter", "Chunk"), 0);
  EXPECT_NEAR(body->transform().position().z, 0, 1e-3f);
}

}  // namespace
}  // namespace mz::physics_testing
