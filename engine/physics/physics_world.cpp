#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody.h"

namespace mz {

namespace {
// Worlds in the order they were made; the last one is current.
std::vector<PhysicsWorld*>& Worlds() {
  return ProcessStatic<std::vector<PhysicsWorld*>>::Get();  // outlives every world
}
// Exits caused by the callbacks of one delivery are delivered in later rounds of the same dispatch;
// the bound only stops callbacks that keep switching objects off and on forever.
constexpr int kMaxDispatchRounds = 8;
}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<physics_detail::WorldState>(this)) {
  Worlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine::Exists()) Engine::Get().RemoveModule(this);
  std::erase(Worlds(), this);
  state_.reset();  // forgets every component still in it
}

PhysicsWorld* PhysicsWorld::current() {
  return Worlds().empty() ? nullptr : Worlds().back();
}

// ---- settings -----------------------------------------------------------------------------------

Vector3 PhysicsWorld::gravity() const {
  return state_->gravity();
}
void PhysicsWorld::SetGravity(Vector3 g) {
  state_->SetGravity(g);
}
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  state_->SetLayersMeet(a, b, !ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && !state_->LayersMeet(a, b);
}

// ---- membership ---------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider* c) {
  if (!c->rec_) c->rec_ = state_->AddCollider(c);
}

void PhysicsWorld::Remove(Collider* c) {
  if (!c->rec_) return;
  state_->RemoveCollider(c->rec_);
  c->rec_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody* b) {
  if (!b->rec_) b->rec_ = state_->AddBody(b);
}

void PhysicsWorld::Remove(Rigidbody* b) {
  if (!b->rec_) return;
  state_->RemoveBody(b->rec_);
  b->rec_ = nullptr;
}

// ---- queries ------------------------------------------------------------------------------------

namespace {
bool MeetsTriggers(QueryTriggerInteraction q, bool global) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
  physics_detail::WorldState::RayResult r;
  if (!state_->Raycast(origin, direction, maxDistance, layerMask,
                       MeetsTriggers(triggers, queriesHitTriggers_), r))
    return std::nullopt;
  RaycastHit hit;
  hit.point = r.point;
  hit.normal = r.normal;
  hit.distance = r.distance;
  hit.collider = r.rec->component;
  hit.gameObject = hit.collider->gameObject();
  hit.transform = hit.collider->transform();
  hit.rigidbody = r.rec->body ? r.rec->body->component : nullptr;
  return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  std::vector<physics_detail::ColliderRec*> recs;
  state_->OverlapSphere(center, radius, layerMask, MeetsTriggers(triggers, queriesHitTriggers_), recs);
  std::vector<Collider*> out;
  out.reserve(recs.size());
  for (auto* r : recs) out.push_back(r->component);
  return out;
}

void PhysicsWorld::SyncTransforms() {
  state_->Sync();
}

// ---- the step -----------------------------------------------------------------------------------

namespace {
float SmoothingShare(double stepEndTime) {
  if (Time::fixedDeltaTime <= 0) return 1;
  return static_cast<float>((Time::time - stepEndTime) / Time::fixedDeltaTime);
}
}  // namespace

void PhysicsWorld::BeginFrame() {
  // Frames without a physics step still show smoothed bodies moving on.
  state_->ApplySmoothing(SmoothingShare(Time::fixedTime));
}

void PhysicsWorld::FixedStep(float dt) {
  // 1. Moved colliders, teleported and kinematic bodies, changed settings and layers.
  state_->Sync();
  // 2. One step of dt (sub-stepped where fast movers near bodies need it), contacts collected.
  state_->Step(dt);
  // 3. Dynamic bodies back to their transforms.
  state_->WriteBack();
  // 4. Contact and trigger callbacks, read against the transforms of this step.
  Dispatch();
  // 5. Smoothed bodies shown between the last two steps (the engine counts this step afterwards).
  state_->ApplySmoothing(SmoothingShare(Time::fixedTime + dt));
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  s.colliders = state_->colliderCount();
  s.bodies = state_->bodyCount();
  s.lastSubSteps = state_->lastSubSteps();
  s.touchingPairs = state_->contacts().touchingCount();
  return s;
}

// ---- delivering contacts ------------------------------------------------------------------------

namespace {

using physics_detail::ContactEvent;
using physics_detail::EventPoint;

/// Calls `call` on every enabled component of the receiving objects: the object with the body and
/// the object with the collider. A component destroyed, disabled or switched off by an earlier
/// callback is skipped.
template <class F>
void Deliver(Rigidbody* body, Collider* self, F&& call) {
  SceneObject* objects[2] = {body ? body->gameObject() : nullptr, self->gameObject()};
  if (objects[0] == objects[1]) objects[0] = nullptr;
  std::vector<Ref<Component>> receivers;
  for (SceneObject* o : objects) {
    if (!o || !o->activeInHierarchy()) continue;
    receivers.clear();
    for (auto& c : o->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
      Component* c = r.Get();
      if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
      call(*c);
    }
  }
}

void DeliverSide(const ContactEvent& e, bool sideA) {
  Collider* self = sideA ? e.a.Get() : e.b.Get();
  Collider* other = sideA ? e.b.Get() : e.a.Get();
  // A destroyed collider has no one left to tell, and no one to name to the other side.
  if (!self || !other) return;
  Rigidbody* selfBody = sideA ? e.bodyA.Get() : e.bodyB.Get();
  if (e.trigger) {
    Deliver(selfBody, self, [&](Component& c) {
      switch (e.kind) {
        case ContactEvent::Kind::kEnter:
          c.OnTriggerEnter(other);
          break;
        case ContactEvent::Kind::kStay:
          c.OnTriggerStay(other);
          break;
        case ContactEvent::Kind::kExit:
          c.OnTriggerExit(other);
          break;
      }
    });
    return;
  }
  Collision col;
  col.collider = other;
  col.gameObject = other->gameObject();
  col.transform = other->transform();
  col.rigidbody = sideA ? e.bodyB.Get() : e.bodyA.Get();
  col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  const std::vector<EventPoint>& points = sideA ? e.pointsA : e.pointsB;
  col.contacts.reserve(points.size());
  for (const EventPoint& p : points) col.contacts.push_back({p.point, p.normal, p.separation, self, other});
  Deliver(selfBody, self, [&](Component& c) {
    switch (e.kind) {
      case ContactEvent::Kind::kEnter:
        c.OnCollisionEnter(col);
        break;
      case ContactEvent::Kind::kStay:
        c.OnCollisionStay(col);
        break;
      case ContactEvent::Kind::kExit:
        c.OnCollisionExit(col);
        break;
    }
  });
}

}  // namespace

void PhysicsWorld::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Ends caused by switching objects off since the last step come first, then this step's events;
  // ends caused by the callbacks themselves follow in further rounds.
  for (int round = 0; round < kMaxDispatchRounds && state_->contacts().hasEvents(); ++round) {
    for (const ContactEvent& e : state_->contacts().TakeEvents()) {
      DeliverSide(e, true);
      DeliverSide(e, false);
    }
  }
  dispatching_ = false;
}

}  // namespace mz
