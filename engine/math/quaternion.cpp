/*
 * Builds, combines and measures rotations, mostly by converting to GLM quaternions, letting GLM do
 * the work and converting back. No state is kept, so calls can come in any order. Euler() and
 * eulerAngles() share one axis order and must change together.
 */
#include "engine/math/quaternion.h"

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace mz {
namespace {
// GLM's constructor takes w first, while Quaternion stores it last.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  glm::quat qy = glm::angleAxis(glm::radians(yDeg), glm::vec3(0, 1, 0));
  glm::quat qx = glm::angleAxis(glm::radians(xDeg), glm::vec3(1, 0, 0));
  glm::quat qz = glm::angleAxis(glm::radians(zDeg), glm::vec3(0, 0, 1));
  return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 a = axis.Normalized();
  return FromGlm(glm::angleAxis(glm::radians(deg), glm::vec3(a.x, a.y, a.z)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  // A near-zero forward normalises to the zero vector and gives no direction to face.
  if (f.SqrMagnitude() < 1e-8f) return identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // With up parallel to forward the cross product vanishes, so world Z stands in: forward and up
  // both (0, 1, 0) give r = (-1, 0, 0).
  if (r.SqrMagnitude() < 1e-8f) r = Vector3::Cross(Vector3(0, 0, 1), f).Normalized();
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m(glm::vec3(r.x, r.y, r.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // Rounding can push the dot just over 1, where acos would return NaN.
  d = d > 1 ? 1 : d;
  // The dot is the cosine of half the angle: identity against 90 degrees about Y gives 0.7071, so
  // 45 degrees, doubled to 90.
  return 2.0f * std::acos(d) * mathf::kRad2Deg;
}

Quaternion Quaternion::operator*(Quaternion o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Quaternion::operator*(Vector3 v) const {
  glm::vec3 r = ToGlm(*this) * glm::vec3(v.x, v.y, v.z);
  return {r.x, r.y, r.z};
}

Quaternion Quaternion::Normalized() const { return FromGlm(glm::normalize(ToGlm(*this))); }

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  glm::mat4 m = glm::mat4_cast(ToGlm(*this));
  float ry, rx, rz;
  glm::extractEulerAngleYXZ(m, ry, rx, rz);
  return {mathf::Repeat360(glm::degrees(rx)), mathf::Repeat360(glm::degrees(ry)),
          mathf::Repeat360(glm::degrees(rz))};
}

}  // namespace mz
