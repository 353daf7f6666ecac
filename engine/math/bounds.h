/*
 * Stores a box as center and half size, so containment and overlap come down to comparing per-axis
 * distances with extents.
 */
#pragma once
// An axis-aligned box, shared by physics (collider bounds) and rendering (culling).
#include <cmath>

#include "engine/math/vector.h"

namespace mz {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  // lo must not exceed hi on any axis; a negative extent makes Contains false for every point.
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  static Bounds MinMax(Vector3 lo, Vector3 hi) { return FromMinMax(lo, hi); }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  float radius() const { return extents.Magnitude(); }
  bool Contains(Vector3 p) const {
    Vector3 d = p - center;
    return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
  }
  // Touching boxes count as intersecting: spans 0 to 2 and 2 to 4 have centers 2 apart and extents
  // summing to 2.
  bool Intersects(const Bounds& o) const {
    Vector3 d = o.center - center;
    return std::fabs(d.x) <= extents.x + o.extents.x && std::fabs(d.y) <= extents.y + o.extents.y &&
           std::fabs(d.z) <= extents.z + o.extents.z;
  }
};

}  // namespace mz
