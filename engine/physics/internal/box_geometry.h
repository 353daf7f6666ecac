#pragma once
// Oriented boxes in world space and the exact tests queries and colliders need. Plain engine math:
// the simulation library only finds candidates; the answers come from here.
#include "engine/math/matrix4.h"
#include "engine/physics/physics_types.h"

namespace mz::physics_detail {

struct OrientedBox {
  Vector3 center;
  Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};  // unit, right-handed
  Vector3 half;                                                             // half size along each axis

  Vector3 ToLocal(Vector3 p) const {
    Vector3 d = p - center;
    return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
  }
  Vector3 ToWorld(Vector3 l) const { return center + axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }
};

/// The box `size` around `center` in the space of `world` (an object's world matrix, scale included).
/// A mirrored matrix gives the same box with one axis turned round, so the axes stay a rotation.
OrientedBox MakeBox(const Matrix4& world, Vector3 center, Vector3 size);

Bounds BoxBounds(const OrientedBox& b);
bool BoxContains(const OrientedBox& b, Vector3 p);
Vector3 BoxClosestPoint(const OrientedBox& b, Vector3 p);
bool BoxTouchesSphere(const OrientedBox& b, Vector3 center, float radius);
/// Where a ray (unit `dir`) enters the box, within `maxDistance`. A ray that starts inside the box
/// does not meet it.
bool RayEntersBox(const OrientedBox& b, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                  Vector3& normal);

}  // namespace mz::physics_detail
