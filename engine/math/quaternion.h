#pragma once
// Rotations. Euler angles are in degrees, applied Z then X then Y (yaw outermost), the usual
// order for a character that turns on the ground and leans.
#include "engine/math/vector.h"

namespace mz {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  /// Rotation whose forward (+Z) points along `forward`, with +Y as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);

  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
};

}  // namespace mz
