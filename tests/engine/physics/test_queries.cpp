// Rays, overlap spheres and a collider's own geometry.
#include <algorithm>

#include "physics_test_support.h"

namespace mz::physics_testing {
namespace {

using physics_layers::kBarrier;
using physics_layers::kDefault;
using physics_layers::kTerrain;

TEST_F(PhysicsTest, RayReportsTheFirstOfStackedBoxesAndMeetsTriggersOnlyWhenAsked) {
  SceneObject* bottom = MakeBox("Bottom", {0, 0.5f, 0}, {1, 1, 1});
  SceneObject* middle = MakeBody("Middle", {0, 1.5f, 0}, {1, 1, 1}, false);
  middle->GetComponent<Rigidbody>()->SetKinematic(true);
  SceneObject* top = MakeBox("Top", {0, 2.5f, 0}, {1, 1, 1});
  top->SetLayer(kBarrier);
  SceneObject* pickup = MakeBox("Pickup", {0, 4, 0}, {1, 1, 1});
  pickup->GetComponent<BoxCollider>()->SetTrigger(true);
  Frames(1);
  const Vector3 down{0, -1, 0};

  auto hit = Physics::Raycast({0, 10, 0}, down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, top);
  EXPECT_EQ(hit->collider, top->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit->distance, 7, 1e-4f);
  EXPECT_NEAR(hit->point.y, 3, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-5f);
  EXPECT_EQ(hit->rigidbody, nullptr);

  hit = Physics::Raycast({0, 10, 0}, down, Physics::kInfinity, LayerMask::kEverything,
                         QueryTriggerInteraction::Collide);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, pickup);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-4f);
  world.SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, down)->gameObject, pickup);
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, down, 20, LayerMask::kEverything, QueryTriggerInteraction::Ignore)
                ->gameObject,
            top);
  world.SetQueriesHitTriggers(false);

  // The layer mask skips the top box; the body's box reports its body.
  hit = Physics::Raycast({0, 10, 0}, down, Physics::kInfinity, ~(1u << kBarrier));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, middle);
  EXPECT_EQ(hit->rigidbody, middle->GetComponent<Rigidbody>());

  // Too short to reach anything; starting inside the top box, the ray leaves it and finds the next.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, down, 6.5f));
  hit = Physics::Raycast({0, 2.5f, 0}, down);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, middle);
  EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);

  // A box moved since the last step is met where it is now; a switched-off one not at all.
  top->transform().SetPosition({0, 5.5f, 0});
  hit = Physics::Raycast({0, 10, 0}, down);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4, 1e-4f);
  top->SetActive(false);
  EXPECT_EQ(Physics::Raycast({0, 10, 0}, down)->gameObject, middle);
  // Sideways and upwards rays.
  EXPECT_EQ(Physics::Raycast({-5, 0.5f, 0}, {1, 0, 0})->gameObject, bottom);
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 3}, {0, 1, 0}));
}

TEST_F(PhysicsTest, OverlapSphereRespectsTheLayerMaskAndTriggers) {
  auto place = [](const char* name, Vector3 at, int layer, bool trigger = false) {
    SceneObject* o = MakeBox(name, at, {1, 1, 1});
    o->SetLayer(layer);
    o->GetComponent<BoxCollider>()->SetTrigger(trigger);
    return o->GetComponent<BoxCollider>();
  };
  BoxCollider* nearBarrier = place("NearBarrier", {3, 0, 0}, kBarrier);
  BoxCollider* edgeBarrier = place("EdgeBarrier", {0, 0, 15.4f}, kBarrier);  // its face is 14.9 away
  place("FarBarrier", {0, 0, -16}, kBarrier);
  BoxCollider* terrain = place("Terrain", {-2, 0, 0}, kTerrain);
  BoxCollider* plain = place("Plain", {0, 2, 0}, kDefault);
  BoxCollider* coin = place("Coin", {1, 1, 1}, kDefault, true);
  Frames(1);

  auto sorted = [](std::vector<Collider*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(Physics::OverlapSphere({0, 0, 0}, 15, 1u << kBarrier)),
            sorted({nearBarrier, edgeBarrier}));
  EXPECT_EQ(sorted(Physics::OverlapSphere({0, 0, 0}, 15, LayerMask::GetMask({"Zev-Terrain", "Default"}))),
            sorted({terrain, plain}));
  EXPECT_EQ(sorted(Physics::OverlapSphere({0, 0, 0}, 15, 1u << kDefault, QueryTriggerInteraction::Collide)),
            sorted({plain, coin}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 15, 0).empty());
}

TEST_F(PhysicsTest, ABoxKnowsItsWorldBoundsAndWhichPointsItHolds) {
  SceneObject* parent = CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});  // local +x points to world -z
  SceneObject* o = CreateObject("Box", &parent->transform());
  o->transform().SetLocalScale({2, 1, 1});
  auto* box = o->AddComponent<BoxCollider>();
  box->SetCenter({1, 0, 0});
  box->SetSize({1, 2, 4});

  // The box spans local x 0.5..1.5 (scaled: 1..3), y -1..1, z -2..2; turned, local x runs along -z.
  const Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-4f);
  EXPECT_NEAR(b.center.z, -2, 1e-4f);
  EXPECT_NEAR(b.extents.x, 2, 1e-4f);
  EXPECT_NEAR(b.extents.y, 1, 1e-4f);
  EXPECT_NEAR(b.extents.z, 1, 1e-4f);
  EXPECT_TRUE(box->ContainsPoint({10, 0, -2}));
  EXPECT_TRUE(box->ContainsPoint({11.9f, 0.9f, -2.9f}));
  EXPECT_FALSE(box->ContainsPoint({10, 0, 0}));
  EXPECT_FALSE(box->ContainsPoint({10, 1.2f, -2}));
  const Vector3 closest = box->ClosestPoint({10, 0, 5});
  EXPECT_NEAR(closest.z, -1, 1e-4f);
  EXPECT_NEAR(closest.x, 10, 1e-4f);

  // Halving the object's height halves the box, in queries too.
  Frames(1);
  EXPECT_NEAR(Physics::Raycast({10, 5, -2}, {0, -1, 0})->point.y, 1, 1e-4f);
  o->transform().SetLocalScale({2, 0.5f, 1});
  EXPECT_NEAR(box->bounds().extents.y, 0.5f, 1e-4f);
  EXPECT_NEAR(Physics::Raycast({10, 5, -2}, {0, -1, 0})->point.y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace mz::physics_testing
