/*
 * Implements the vector and angle helpers that branch or need a library call, without any state.
 */
#include "engine/math/vector.h"

namespace mz {

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  // A tiny vector gives zero instead of a division by almost nothing; LookRotation() tests for
  // that result.
  return m > 1e-6f ? *this / m : Vector3{};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  if (dist <= maxDelta || dist < 1e-6f) return target;
  return current + d / dist * maxDelta;
}

namespace mathf {
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -30 stays -30 here and becomes 330.
  return r < 0 ? r + 360.0f : r;
}
}  // namespace mathf

}  // namespace mz
