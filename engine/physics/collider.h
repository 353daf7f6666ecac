#pragma once
// The base of every collider. A collider on an object with a Rigidbody, or on any descendant of
// one, belongs to the nearest such body and moves with it; a collider without a body is static and
// follows its transform, which game code may move every frame (the whole track does).
//
// A collider takes part in the world while it is enabled on an active object: it joins in OnEnable
// and leaves in OnDisable, and leaving ends its contacts.
#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace mz {

namespace physics_detail {
class WorldState;
struct ColliderRec;
}  // namespace physics_detail

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps (OnTrigger...) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool on) { isTrigger_ = on; }

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  /// The smallest world-axis box around the collider as its transform places it now.
  virtual Bounds bounds() const = 0;
  /// True when `worldPoint` lies inside the collider (or on its surface).
  virtual bool ContainsPoint(Vector3 worldPoint) const = 0;
  /// The point of the collider nearest to `worldPoint` (the point itself when inside).
  virtual Vector3 ClosestPoint(Vector3 worldPoint) const = 0;
  /// The box the physics world sees, in the object's own space (before its scale): every collider
  /// shape is a box to the world.
  virtual void GetLocalBox(Vector3& center, Vector3& size) const = 0;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  bool isTrigger_ = false;

 private:
  friend class PhysicsWorld;
  friend class physics_detail::WorldState;
  physics_detail::ColliderRec* rec_ = nullptr;  // set while the collider is in a world
};

}  // namespace mz
