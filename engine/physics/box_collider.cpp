/*
 * Answers world-space queries by building an oriented box from the collider's transform, centre
 * and size and passing it to the shared box geometry.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/internal/box_geometry.h"

namespace mz {

namespace {
physics_detail::OrientedBox WorldBoxOf(const BoxCollider& c) {
  // Rebuilt for each query, so a moved or rescaled object is seen at once.
  return physics_detail::MakeBox(c.transform()->localToWorldMatrix(), c.center(), c.size());
}
}  // namespace

Bounds BoxCollider::bounds() const {
  return physics_detail::BoxBounds(WorldBoxOf(*this));
}

bool BoxCollider::ContainsPoint(Vector3 worldPoint) const {
  return physics_detail::BoxContains(WorldBoxOf(*this), worldPoint);
}

Vector3 BoxCollider::ClosestPoint(Vector3 worldPoint) const {
  return physics_detail::BoxClosestPoint(WorldBoxOf(*this), worldPoint);
}

}  // namespace mz
