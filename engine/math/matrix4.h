/*
 * Holds placement and projection transforms as sixteen floats, with row r of column c at m[c * 4 +
 * r], so the translation sits in m[12] to m[14].
 */
#pragma once
// Column-major 4x4 matrix, laid out as OpenGL expects it.
#include "engine/math/quaternion.h"

namespace mz {

struct Matrix4 {
  // The default is the identity, which is why identity() can return an empty initialiser.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 identity() { return {}; }
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4 Inverse() const;
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace mz
