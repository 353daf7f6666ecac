#pragma once
// The six planes of a view volume, taken from a projection (or view-projection) matrix, for
// culling bounding spheres before anything is sent to the GPU.
#include <array>

#include "engine/math/matrix4.h"

namespace mz {

struct Plane {
  Vector3 normal;  // points into the volume
  float distance = 0;
  float SignedDistance(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

class Frustum {
 public:
  /// Planes in the space `clip` maps from: a projection gives view-space planes, a
  /// view-projection world-space ones.
  static Frustum FromMatrix(const Matrix4& clip);
  /// False only when the sphere lies wholly outside one plane (so a few spheres near the corners
  /// pass although they miss: that costs a draw, never a missing object).
  bool IntersectsSphere(Vector3 center, float radius) const;
  const Plane& plane(int i) const { return planes_[i]; }

 private:
  Plane planes_[6];
};

}  // namespace mz
