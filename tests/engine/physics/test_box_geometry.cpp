// The exact box tests behind queries: entry point and face of a ray, sphere touches.
#include <gtest/gtest.h>

#include "engine/physics/internal/box_geometry.h"

namespace mz::physics_detail {
namespace {

// Checks the box geometry on its own, without a physics world. Boxes are built from a world matrix
// plus a local centre and size, then tested against rays and spheres whose answers can be worked
// out by hand.
struct RayCase {
  const char* name;
  Vector3 origin, dir;
  float maxDistance;
  bool hits;
  float distance;
  Vector3 normal;
};

TEST(BoxGeometry, RayEntersATurnedBoxThroughTheRightFace) {
  // A 2 x 2 x 4 box at (1, 0, 0), turned a quarter about y: its long side runs along world x.
  Matrix4 world = Matrix4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one());
  OrientedBox box = MakeBox(world, {}, {2, 2, 4});
  // The turned box spans x -1 to 3 and y and z -1 to 1. From x = -5 the ray enters after 4 units,
  // so a limit of 3.9 misses. A ray starting inside has no entry and counts as a miss.
  const RayCase cases[] = {
      {"from the left along x", {-5, 0, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
      {"from above", {2, 5, 0}, {0, -1, 0}, 100, true, 4, {0, 1, 0}},
      {"from behind along z", {0, 0, -5}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
      {"too short", {-5, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
      {"passing beside", {-5, 1.5f, 0}, {1, 0, 0}, 100, false, 0, {}},
      {"pointing away", {-5, 0, 0}, {-1, 0, 0}, 100, false, 0, {}},
      {"starting inside", {1, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
  };
  for (const RayCase& c : cases) {
    float t = -1;
    Vector3 n;
    EXPECT_EQ(RayEntersBox(box, c.origin, c.dir, c.maxDistance, t, n), c.hits) << c.name;
    if (!c.hits) continue;
    EXPECT_NEAR(t, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR((n - c.normal).Magnitude(), 0, 1e-4f) << c.name;
  }
}

TEST(BoxGeometry, MirroredObjectsKeepARotationAndTheSameBox) {
  Matrix4 world = Matrix4::TRS({0, 0, 0}, Quaternion::identity(), {-2, 1, 1});
  OrientedBox box = MakeBox(world, {1, 0, 0}, {1, 1, 1});
  EXPECT_NEAR(box.center.x, -2, 1e-5f);
  EXPECT_NEAR(box.half.x, 1, 1e-5f);
  // A triple product of +1 means the axes stay right-handed, so the mirroring has not leaked into
  // the rotation.
  EXPECT_NEAR(Vector3::Dot(Vector3::Cross(box.axis[0], box.axis[1]), box.axis[2]), 1, 1e-5f);
  // The top face is at y = 0.5: a centre at 1.4 is 0.9 away, within the radius of 1, and one at
  // 1.6 is 1.1 away.
  EXPECT_TRUE(BoxTouchesSphere(box, {-2, 1.4f, 0}, 1));
  EXPECT_FALSE(BoxTouchesSphere(box, {-2, 1.6f, 0}, 1));
}

}  // namespace
}  // namespace mz::physics_detail
