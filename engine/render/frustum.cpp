/*
 * Builds six inward-facing planes from a clip matrix, a plus and a minus one per axis, and tests
 * spheres against them.
 */
#include "engine/render/frustum.h"

namespace mz {

Frustum Frustum::FromMatrix(const Matrix4& c) {
  // Rows of the column-major matrix; each plane is row 4 ± row i (Gribb and Hartmann).
  auto row = [&](int r) { return std::array<float, 4>{c.m[r], c.m[4 + r], c.m[8 + r], c.m[12 + r]}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  const std::array<float, 4>* rows[3] = {&r0, &r1, &r2};
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      float sign = s == 0 ? 1.0f : -1.0f;
      const auto& ri = *rows[i];
      Vector3 n(r3[0] + sign * ri[0], r3[1] + sign * ri[1], r3[2] + sign * ri[2]);
      float d = r3[3] + sign * ri[3];
      float len = n.Magnitude();
      // Scaling normal and distance together makes SignedDistance a true length, comparable with a
      // radius.
      if (len > 0) n = n / len, d /= len;
      f.planes_[i * 2 + s] = {n, d};
    }
  return f;
}

bool Frustum::IntersectsSphere(Vector3 center, float radius) const {
  // With radius 1, a centre 0.5 outside a plane passes and one 1.5 outside fails.
  for (const Plane& p : planes_)
    if (p.SignedDistance(center) < -radius) return false;
  return true;
}

}  // namespace mz
