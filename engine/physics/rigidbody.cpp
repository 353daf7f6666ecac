/*
 * Drives a Bullet body while the component is in a physics world, and falls back on its own fields
 * or the transform while it is not. Enabling joins the current world, which sets `rec_`; disabling
 * or destruction leaves it and clears `rec_`, so most methods test that pointer first. Setters
 * store their value and then push the settings through one shared function. Lasting forces gather
 * in the record for the next step, whereas impulses and velocity changes alter the body's velocity
 * at once.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"

namespace mz {

using physics_detail::ToBt;
using physics_detail::ToMz;

Rigidbody::~Rigidbody() {
  // The record names the world that was joined, which need not be the current one. After OnDisable
  // `rec_` is already null and nothing happens here.
  if (rec_) rec_->world->owner()->Remove(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->Add(this);
}

void Rigidbody::OnDisable() {
  if (rec_) rec_->world->owner()->Remove(this);
}

// ---- settings -----------------------------------------------------------------------------------

void Rigidbody::SettingsChanged() {
  if (rec_) rec_->world->ApplySettings(*rec_);
}

void Rigidbody::SetMass(float m) {
  mass_ = m;
  SettingsChanged();
}
void Rigidbody::SetDrag(float d) {
  drag_ = d;
  SettingsChanged();
}
void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  SettingsChanged();
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  SettingsChanged();
}
void Rigidbody::SetKinematic(bool on) {
  isKinematic_ = on;
  SettingsChanged();
}
void Rigidbody::SetConstraints(int c) {
  constraints_ = c;
  SettingsChanged();
}

// ---- motion -------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  return rec_ ? ToMz(rec_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (!rec_) {
    velocity_ = v;
    return;
  }
  if (rec_->kinematic) return;  // game code moves kinematic bodies
  btRigidBody& body = *rec_->body;
  // The factor scales each axis: with (1, 0, 1), a velocity of (3, 5, 0) becomes (3, 0, 0), so a
  // blocked axis gains no speed.
  body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect.
  body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return rec_ ? ToMz(rec_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!rec_) {
    angularVelocity_ = w;
    return;
  }
  if (rec_->kinematic) return;
  btRigidBody& body = *rec_->body;
  body.setAngularVelocity(ToBt(w) * body.getAngularFactor());
  body.activate(true);
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  // The floor keeps the division finite: mass 2 gives 0.5, mass 0 gives 10000.
  const float invMass = 1 / std::max(mass_, 1e-4f);
  if (!rec_) {
    // Outside a world only the sudden kinds change the motion it will start with.
    if (mode == ForceMode::Impulse) velocity_ += f * invMass;
    if (mode == ForceMode::VelocityChange) velocity_ += f;
    return;
  }
  if (rec_->kinematic) return;
  btRigidBody& body = *rec_->body;
  const btVector3 v = ToBt(f);
  switch (mode) {
    case ForceMode::Force:
      // Calls add up until the step: forces of 10 and 4 on mass 2 leave an acceleration of 7.
      rec_->pendingAccel += v * invMass;
      break;
    case ForceMode::Acceleration:
      rec_->pendingAccel += v;
      break;
    case ForceMode::Impulse:
      body.setLinearVelocity(body.getLinearVelocity() + v * invMass * body.getLinearFactor());
      break;
    case ForceMode::VelocityChange:
      body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  // Outside a world a torque is dropped in every mode, whereas AddForce still keeps impulses and
  // velocity changes.
  if (!rec_ || rec_->kinematic) return;
  btRigidBody& body = *rec_->body;
  const btVector3 v = ToBt(t);
  // Taken in world axes to match the torque, so it depends on how the body is turned now. The two
  // modes that ignore mass skip it.
  const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
  switch (mode) {
    case ForceMode::Force:
      rec_->pendingAngularAccel += invInertia * v;
      break;
    case ForceMode::Acceleration:
      rec_->pendingAngularAccel += v;
      break;
    case ForceMode::Impulse:
      body.setAngularVelocity(body.getAngularVelocity() + invInertia * v * body.getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::Sleep() {
  velocity_ = angularVelocity_ = Vector3();
  if (!rec_ || rec_->kinematic) return;
  btRigidBody& body = *rec_->body;
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  // Forces queued earlier would otherwise still act on the resting body.
  rec_->pendingAccel.setZero();
  rec_->pendingAngularAccel.setZero();
  // Comes last and bypasses SetVelocity, whose activate call would wake the body again.
  body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (rec_ && !rec_->kinematic) rec_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return rec_ && rec_->body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::position() const {
  return rec_ ? ToMz(rec_->body->getWorldTransform().getOrigin()) : transform()->position();
}

Quaternion Rigidbody::rotation() const {
  return rec_ ? ToMz(rec_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::MovePosition(Vector3 p) {
  // Only the transform changes here. In a world, position() keeps returning the old place until
  // the next sync.
  transform()->SetPosition(p);
}
void Rigidbody::MoveRotation(Quaternion q) {
  transform()->SetRotation(q);
}

}  // namespace mz
