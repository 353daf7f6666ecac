/*
 * Turns a transformed box into a centre, three unit axes and half sizes, then answers queries on
 * that form. Most queries move the point or ray into the box's own axes, where the box becomes
 * three independent ranges from -half to +half. MakeBox() comes first, since the others rely on
 * its unit axes.
 */
#include "engine/physics/internal/box_geometry.h"

#include <algorithm>
#include <cmath>

namespace mz::physics_detail {

OrientedBox MakeBox(const Matrix4& world, Vector3 center, Vector3 size) {
  OrientedBox b;
  b.center = world.MultiplyPoint(center);
  const float* m = world.m;
  Vector3 col[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
  const Vector3 fallback[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  float half[3];
  for (int i = 0; i < 3; ++i) {
    float scale = col[i].Magnitude();
    b.axis[i] = scale > 1e-12f ? col[i] / scale : fallback[i];
    half[i] = 0.5f * std::fabs(size[i]) * scale;
  }
  // A mirrored transform gives left-handed axes. Flipping one restores right-handedness without
  // changing the box, which is symmetric about its centre.
  if (Vector3::Dot(Vector3::Cross(b.axis[0], b.axis[1]), b.axis[2]) < 0) b.axis[2] = -b.axis[2];
  b.half = {half[0], half[1], half[2]};
  return b;
}

Bounds BoxBounds(const OrientedBox& b) {
  Vector3 e;
  for (int i = 0; i < 3; ++i) {
    Vector3 a = b.axis[i] * b.half[i];
    // Sums how far each half axis reaches along the world axes. A box of half size 1 turned 45
    // degrees about Y reaches 0.707 + 0.707 = 1.414 in x.
    e += Vector3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
  }
  return {b.center, e};
}

bool BoxContains(const OrientedBox& b, Vector3 p) {
  Vector3 l = b.ToLocal(p);
  constexpr float kSlack = 1e-5f;  // a point on the surface counts as inside
  return std::fabs(l.x) <= b.half.x + kSlack && std::fabs(l.y) <= b.half.y + kSlack &&
         std::fabs(l.z) <= b.half.z + kSlack;
}

Vector3 BoxClosestPoint(const OrientedBox& b, Vector3 p) {
  Vector3 l = b.ToLocal(p);
  // A point already inside is left unchanged by the clamp.
  l = {std::clamp(l.x, -b.half.x, b.half.x), std::clamp(l.y, -b.half.y, b.half.y),
       std::clamp(l.z, -b.half.z, b.half.z)};
  return b.ToWorld(l);
}

bool BoxTouchesSphere(const OrientedBox& b, Vector3 center, float radius) {
  return (BoxClosestPoint(b, center) - center).SqrMagnitude() <= radius * radius;
}

bool RayEntersBox(const OrientedBox& b, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                  Vector3& normal) {
  Vector3 o = b.ToLocal(origin);
  Vector3 d = {Vector3::Dot(dir, b.axis[0]), Vector3::Dot(dir, b.axis[1]), Vector3::Dot(dir, b.axis[2])};
  // The ray is inside the box between the latest entry and the earliest exit over the three slabs.
  // From z = -5 along +Z, a half size of 1 gives entry 4 and exit 6.
  float tNear = -INFINITY, tFar = INFINITY;
  int nearAxis = -1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    float h = b.half[i];
    if (std::fabs(o[i]) > h) inside = false;
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h) return false;  // parallel to this slab and outside it
      continue;
    }
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tNear) {
      tNear = t1;
      nearAxis = i;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  // A ray starting inside or on the box does not count as entering it. Distances are in multiples
  // of dir's length, so pass a unit vector for world units.
  if (inside || nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
  distance = tNear;
  // The normal faces against the ray: moving along +axis, it enters through the negative face.
  normal = d[nearAxis] > 0 ? -b.axis[nearAxis] : b.axis[nearAxis];
  return true;
}

}  // namespace mz::physics_detail
