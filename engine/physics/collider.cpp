#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace mz {

Collider::~Collider() {
  // Objects may go without their disable callbacks (a world torn down with its scene).
  if (rec_) rec_->world->owner()->Remove(this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->Add(this);
}

void Collider::OnDisable() {
  if (rec_) rec_->world->owner()->Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (rec_) {
    physics_detail::BodyRec* b = rec_->world->BodyOf(rec_);
    return b ? b->component : nullptr;
  }
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

}  // namespace mz
