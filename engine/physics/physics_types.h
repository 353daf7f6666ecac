#pragma once
// Plain values that physics hands to game code: contacts, ray hits, bounds and the small enums of
// rigid bodies and queries. Nothing here knows the simulation library behind the module.
#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace mz {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point of a contact, in world space, seen from the collider that receives it.
struct ContactPoint {
  Vector3 point;                      // on the surface of the receiver's collider
  Vector3 normal;                     // unit, pointing from the other collider towards this one
  float separation = 0;               // distance along the normal; negative while they overlap
  Collider* thisCollider = nullptr;   // the receiver's collider
  Collider* otherCollider = nullptr;  // the collider touched
};

/// What a contact callback receives. Points are placed where the two colliders stand after the
/// physics step, so `thisCollider->transform()->InverseTransformPoint(p)` reads the touch in the
/// collider's own coordinates (left/right, down/up, back/front).
struct Collision {
  Collider* collider = nullptr;        // the other collider
  SceneObject* gameObject = nullptr;   // the object of the other collider
  Transform* transform = nullptr;      // its transform
  Rigidbody* rigidbody = nullptr;      // the other body; null for a static collider
  Vector3 relativeVelocity;            // velocity of the other side minus this side, before the step
  std::vector<ContactPoint> contacts;  // empty for a contact end

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

/// The first thing a ray met.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // surface normal at the point, facing the ray's origin
  float distance = 0;
  Collider* collider = nullptr;
  SceneObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
};

/// How AddForce changes a body's motion.
enum class ForceMode {
  Force,           // mass × length / s², spread over the next step
  Acceleration,    // length / s², spread over the next step, ignores mass
  Impulse,         // mass × length / s, at once
  VelocityChange,  // length / s, at once, ignores mass
};

/// Axes (world axes) along which a body may not move or about which it may not turn; combine bits.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// Whether a query meets trigger colliders; `UseGlobal` follows `Physics::queriesHitTriggers()`.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace mz
