/*
 * Builds and combines 4x4 matrices by handing most of the work to GLM, with ToGlm and FromGlm
 * copying the floats each way. Storage is column-major, so translation sits in m[12] to m[14] and
 * A * B applies B first.
 */
#include "engine/math/matrix4.h"

#include <cstring>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace mz {
namespace {
glm::mat4 ToGlm(const Matrix4& a) { return glm::make_mat4(a.m); }
Matrix4 FromGlm(const glm::mat4& g) {
  Matrix4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
  return r;
}
}  // namespace

Matrix4 Matrix4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  // Scale acts first, then rotation, then translation. The glm::quat constructor takes w first.
  glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(t.x, t.y, t.z)) *
                glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z)) *
                glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z));
  return FromGlm(m);
}

Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspective(glm::radians(fovYDeg), aspect, zNear, zFar));
}

Matrix4 Matrix4::Orthographic(float l, float r, float b, float t, float n, float f) {
  return FromGlm(glm::ortho(l, r, b, t, n, f));
}

Matrix4 Matrix4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  return FromGlm(glm::lookAt(glm::vec3(eye.x, eye.y, eye.z), glm::vec3(target.x, target.y, target.z),
                             glm::vec3(up.x, up.y, up.z)));
}

Matrix4 Matrix4::operator*(const Matrix4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

// Takes the bottom row to be 0 0 0 1: there is no division by w, so the result isn't a perspective
// projection.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out m[12] to m[14], so directions turn and scale but don't shift.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

}  // namespace mz
