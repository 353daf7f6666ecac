#pragma once
// A rigid body: gives its object (and the colliders on it and below it) mass, velocity and gravity.
// A dynamic body is moved by the simulation, which writes its pose back to the transform after
// every physics step; moving the transform by hand teleports it. A kinematic body is moved by game
// code (its transform, or MovePosition) and pushes dynamic bodies out of its way.
//
// Settings take effect at once (fields written through Visit are picked up before the next step).
#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_types.h"

namespace mz {

namespace physics_detail {
class WorldState;
struct BodyRec;
}  // namespace physics_detail

class Rigidbody final : public Component {
  MZ_COMPONENT(Rigidbody)

 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  /// Linear and angular slow-down per second (0: none).
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  /// Switching between kinematic and dynamic starts the body at rest where it stands.
  void SetKinematic(bool on);
  /// Motion smoothing: the drawn transform is blended between the last two physics steps.
  bool interpolate() const { return interpolate_; }
  void SetInterpolate(bool on) { interpolate_ = on; }
  /// RigidbodyConstraints bits.
  int constraints() const { return constraints_; }
  void SetConstraints(int c);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void SetFreezeRotation(bool on) {
    SetConstraints(on ? constraints_ | kFreezeRotation : constraints_ & ~kFreezeRotation);
  }

  /// Linear velocity in units per second.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  /// Angular velocity in radians per second about the world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  /// Pushes the body; see ForceMode. Forces and accelerations act over the next physics step.
  void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);

  /// Stops the body and lets it rest until a push, a contact or a teleport wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// The pose in the simulation (the transform may show a smoothed pose instead).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Moves the body's transform; a kinematic body sweeps there during the next step.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void Visit(FieldVisitor& v) override {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("interpolate", interpolate_);
    v("constraints", constraints_);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class physics_detail::WorldState;
  void SettingsChanged();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool interpolate_ = false;
  int constraints_ = kFreezeNone;

  // Motion kept here while the body is outside a world, handed over when it joins.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  physics_detail::BodyRec* rec_ = nullptr;  // set while the body is in a world
};

}  // namespace mz
