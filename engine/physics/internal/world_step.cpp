// Keeping the simulation in step with the scene, and the physics step itself: syncing moved
// colliders and bodies, sweeping fast movers through sub-steps, collecting contacts, writing
// bodies back and smoothing them between steps.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace mz::physics_detail {

namespace {

// A manifold point this close (or overlapping) counts as touching.
constexpr btScalar kContactOffset = 0.01f;
// Room around a body when looking for movers that may reach it in a step.
constexpr btScalar kSweepPad = 0.05f;
// How far a mover may advance per sub-step, as a share of the combined thickness (its own and the
// body's, along the way it moves). Contacts are looked for after movers have moved and before the
// body does, so a solid mover stays well under half of it: the first overlap found then lies on
// the face the mover came at, and a kinematic body pushing a body along keeps it on its front.
// A trigger only has to be seen overlapping once.
constexpr btScalar kSolidShare = 0.3f;
constexpr btScalar kTriggerShare = 0.9f;
// A moving static collider is entered in the broad phase with a box that reaches this many steps
// of its motion ahead, so that it is re-entered (and its pairs searched again) only every few steps
// instead of every step. Pairs found early cost nothing until the shapes really touch.
constexpr btScalar kLookAheadSteps = 8;
constexpr btScalar kLookAheadMax = 16;
constexpr btScalar kBroadPad = 0.05f;

btTransform Lerp(const btTransform& a, const btTransform& b, btScalar t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  btTransform r;
  r.setOrigin(a.getOrigin().lerp(b.getOrigin(), t));
  r.setRotation(a.getRotation().slerp(b.getRotation(), t));
  return r;
}

void Union(btVector3& mn, btVector3& mx, const btVector3& mn2, const btVector3& mx2) {
  mn.setMin(mn2);
  mx.setMax(mx2);
}

bool Overlap(const btVector3& mn0, const btVector3& mx0, const btVector3& mn1, const btVector3& mx1) {
  return mn0.x() <= mx1.x() && mx0.x() >= mn1.x() && mn0.y() <= mx1.y() && mx0.y() >= mn1.y() &&
         mn0.z() <= mx1.z() && mx0.z() >= mn1.z();
}

btScalar AabbThickness(const btVector3& mn, const btVector3& mx, const btVector3& dir) {
  btVector3 size = mx - mn;
  return btFabs(dir.x()) * size.x() + btFabs(dir.y()) * size.y() + btFabs(dir.z()) * size.z();
}

btScalar BoxThickness(const btTransform& pose, const btVector3& half, const btVector3& dir) {
  const btMatrix3x3& m = pose.getBasis();
  btScalar t = 0;
  for (int i = 0; i < 3; ++i) t += btFabs(m.getColumn(i).dot(dir)) * half[i];
  return 2 * t;
}

}  // namespace

// ---- keeping in step ----------------------------------------------------------------------------

void WorldState::Sync() {
  if (refilterAll_) {
    refilterAll_ = false;
    for (auto& c : colliders_) Refilter(*c);
    for (auto& b : bodies_) b->refilter = true;
  }
  for (auto& b : bodies_) SyncBody(*b);
  for (auto& c : colliders_) SyncCollider(*c);
  for (auto& b : bodies_)
    if (!b->inWorld || b->refilter || b->shapeDirty) RefreshBody(*b);
}

void WorldState::SyncBody(BodyRec& b) {
  const Rigidbody& rb = *b.component;
  if (rb.mass() != b.mass || rb.drag() != b.drag || rb.angularDrag() != b.angularDrag ||
      rb.useGravity() != b.gravity || rb.isKinematic() != b.kinematic || rb.constraints() != b.constraints)
    ApplySettings(b);

  const Transform& tr = *rb.transform();
  const uint64_t v = tr.worldVersion();
  if (v == b.version && tr.parent() == b.parent) return;
  b.version = v;
  b.parent = tr.parent();
  const Vector3 scale = tr.lossyScale();
  if (!(scale == b.scale)) {
    b.scale = scale;
    for (ColliderRec* c : b.solids) c->version = ~0ull;
    for (ColliderRec* c : b.followers) c->version = ~0ull;
  }
  const btTransform pose = BodyPoseFromTransform(b);
  btRigidBody& body = *b.body;
  body.setWorldTransform(pose);
  if (b.kinematic) {
    // Swept from where the last step left it during the next step.
    b.targetPose = pose;
    b.moving = true;
  } else {
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    b.prevPose = b.currPose = b.stepPose = pose;
  }
  if (b.inWorld) world_->updateSingleAabb(&body);
  for (ColliderRec* f : b.followers) {
    f->object.setWorldTransform(pose * f->local);
    world_->updateSingleAabb(&f->object);
  }
}

void WorldState::SyncCollider(ColliderRec& r) {
  Collider& col = *r.component;
  SceneObject* obj = col.gameObject();
  const Transform& tr = obj->transform();
  if (tr.parent() != r.parent) r.needsResolve = true;
  if (r.needsResolve) {
    r.needsResolve = false;
    r.parent = tr.parent();
    BodyRec* owner = BodyOf(&r);
    if (owner != r.body || !r.built) {
      Unbuild(r);
      r.body = owner;
    }
  }
  if (r.built && col.isTrigger() != r.trigger) Unbuild(r);
  if (!r.built) {
    Build(r);
    return;
  }
  if (obj->layer() != r.layer) {
    r.layer = obj->layer();
    Refilter(r);
  }
  Vector3 center, size;
  col.GetLocalBox(center, size);
  const bool boxChanged = !(center == r.center) || !(size == r.size);
  if (r.body) {
    // Only a change between the collider and its body moves it on the body; the body's own moves
    // (game code's, or the step's write-back) leave this number alone. A difference of world
    // versions would not do: after the body moves, both read the body's number, so a change of the
    // collider made earlier in the same frame looked like no change at all.
    const uint64_t rel = tr.versionBelow(r.body->component->transform());
    if (rel == r.version && !boxChanged) return;
    r.version = rel;
    r.center = center;
    r.size = size;
    PlaceOnBody(r, MakeBox(tr.localToWorldMatrix(), center, size));
    return;
  }
  const uint64_t v = tr.worldVersion();
  if (v == r.version && !boxChanged) return;
  r.version = v;
  r.center = center;
  r.size = size;
  const OrientedBox box = MakeBox(tr.localToWorldMatrix(), center, size);
  SetHalfSize(r, ToBt(box.half));
  r.targetPose = PoseOf(box);
  r.moving = true;
  r.object.setWorldTransform(r.targetPose);
  UpdateBroadphase(r);
}

void WorldState::UpdateBroadphase(ColliderRec& r) {
  btVector3 mn, mx;
  r.shape.getAabb(r.object.getWorldTransform(), mn, mx);
  if (r.fatValid && mn.x() >= r.fatMin.x() && mn.y() >= r.fatMin.y() && mn.z() >= r.fatMin.z() &&
      mx.x() <= r.fatMax.x() && mx.y() <= r.fatMax.y() && mx.z() <= r.fatMax.z())
    return;
  btVector3 ahead = r.targetPose.getOrigin() - r.stepPose.getOrigin();  // this step's motion
  const btScalar moved = ahead.length();
  if (moved < 1e-6f || moved > PhysicsWorld::kTeleportDistance)
    ahead.setZero();  // standing still, or placed rather than moving along
  else
    ahead *= std::min(kLookAheadSteps, kLookAheadMax / moved);
  r.fatMin = mn;
  r.fatMax = mx;
  r.fatMin.setMin(mn + ahead);
  r.fatMax.setMax(mx + ahead);
  const btVector3 pad(kBroadPad, kBroadPad, kBroadPad);
  r.fatMin -= pad;
  r.fatMax += pad;
  r.fatValid = true;
  broadphase_.setAabb(r.object.getBroadphaseHandle(), r.fatMin, r.fatMax, &dispatcher_);
}

void WorldState::FollowBodies() {
  for (auto& b : bodies_)
    for (ColliderRec* f : b->followers) {
      f->object.setWorldTransform(b->body->getWorldTransform() * f->local);
      world_->updateSingleAabb(&f->object);
    }
}

// ---- the step -----------------------------------------------------------------------------------

int WorldState::PlanSubSteps(float dt) {
  if (movers_.empty()) return 1;
  for (Mover& m : movers_) {
    btVector3 mn, mx, mn2, mx2;
    const btCollisionShape* shape =
        m.collider ? static_cast<const btCollisionShape*>(&m.collider->shape) : &m.body->compound;
    shape->getAabb(m.from, mn, mx);
    shape->getAabb(m.to, mn2, mx2);
    Union(mn, mx, mn2, mx2);
    m.sweptMin = mn;
    m.sweptMax = mx;
  }
  int n = 1;
  auto need = [&n](const btVector3& move, btScalar share, auto&& thickness) {
    const btScalar len = move.length();
    if (len < 1e-6f) return;
    const btVector3 dir = move / len;
    const btScalar safe = std::max(share * thickness(dir), btScalar(1e-3));
    n = std::max(n, static_cast<int>(std::min(std::ceil(len / safe), btScalar(1e6))));
  };
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    if (!b.inWorld || (b.solids.empty() && b.followers.empty())) continue;
    const btTransform& pose = b.body->getWorldTransform();
    // Bounds of the solid part, and of everything including triggers that ride along.
    btVector3 solidMin(0, 0, 0), solidMax(0, 0, 0);
    if (!b.solids.empty()) b.compound.getAabb(pose, solidMin, solidMax);
    btVector3 allMin = solidMin, allMax = solidMax;
    bool first = b.solids.empty();
    for (ColliderRec* f : b.followers) {
      btVector3 fmn, fmx;
      f->shape.getAabb(pose * f->local, fmn, fmx);
      if (first) {
        allMin = fmn;
        allMax = fmx;
        first = false;
      } else {
        Union(allMin, allMax, fmn, fmx);
      }
    }
    const btVector3 motion = b.kinematic ? btVector3(0, 0, 0) : b.body->getLinearVelocity() * dt;
    btVector3 reachMin = allMin, reachMax = allMax;
    reachMin.setMin(allMin + motion);
    reachMax.setMax(allMax + motion);
    reachMin -= btVector3(kSweepPad, kSweepPad, kSweepPad);
    reachMax += btVector3(kSweepPad, kSweepPad, kSweepPad);
    for (Mover& m : movers_) {
      if (m.body == &b) continue;
      const bool triggerMover = m.collider && m.collider->trigger;
      // A kinematic body feels only triggers: its own, or the mover being one.
      if (b.kinematic && (m.body || (!triggerMover && b.followers.empty()))) continue;
      if (!Overlap(m.sweptMin, m.sweptMax, reachMin, reachMax)) continue;
      m.candidate = true;
      if (!b.kinematic) b.body->activate(true);  // a sleeping body must feel what comes at it
      auto moverThickness = [&](const btVector3& dir) {
        if (m.collider) return BoxThickness(m.to, m.collider->half, dir);
        btVector3 kmn, kmx;
        m.body->compound.getAabb(m.to, kmn, kmx);
        return AabbThickness(kmn, kmx, dir);
      };
      const btVector3 move = m.to.getOrigin() - m.from.getOrigin();
      const btVector3 relative = move - motion;
      if (triggerMover || b.kinematic || b.solids.empty()) {
        need(relative, kTriggerShare,
             [&](const btVector3& d) { return moverThickness(d) + AabbThickness(allMin, allMax, d); });
      } else {
        // Against the body where it stood (contacts are found before it moves), and against its motion.
        auto thickness = [&](const btVector3& d) {
          return moverThickness(d) + AabbThickness(solidMin, solidMax, d);
        };
        need(move, kSolidShare, thickness);
        need(relative, kSolidShare, thickness);
      }
    }
  }
  return std::min(n, PhysicsWorld::kMaxSubSteps);
}

void WorldState::Step(float dt) {
  ++stepCount_;
  if (dt <= 0) return;

  // Forces given since the last step act over this one; velocities before it feed the contacts.
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
      b.stepVelocity =
          b.moving ? (b.targetPose.getOrigin() - b.stepPose.getOrigin()) / dt : btVector3(0, 0, 0);
    } else {
      if (!b.pendingAccel.isZero() || !b.pendingAngularAccel.isZero()) {
        body.setLinearVelocity(body.getLinearVelocity() + b.pendingAccel * body.getLinearFactor() * dt);
        body.setAngularVelocity(body.getAngularVelocity() +
                                b.pendingAngularAccel * body.getAngularFactor() * dt);
        body.activate(true);
      }
      b.stepVelocity = body.getLinearVelocity();
    }
    b.pendingAccel.setZero();
    b.pendingAngularAccel.setZero();
  }

  movers_.clear();
  const btScalar teleport2 = PhysicsWorld::kTeleportDistance * PhysicsWorld::kTeleportDistance;
  for (auto& cp : colliders_) {
    ColliderRec& c = *cp;
    if (!c.built || c.body || !c.moving) continue;
    const btVector3 d = c.targetPose.getOrigin() - c.stepPose.getOrigin();
    const bool jumped = d.length2() > teleport2;
    c.velocity = jumped ? btVector3(0, 0, 0) : d / dt;
    c.velocityStep = stepCount_;
    Mover m;
    m.collider = &c;
    m.from = jumped ? c.targetPose : c.stepPose;
    m.to = c.targetPose;
    movers_.push_back(m);
  }
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    if (!b.kinematic || !b.moving || !b.inWorld) continue;
    const bool jumped = (b.targetPose.getOrigin() - b.stepPose.getOrigin()).length2() > teleport2;
    if (jumped) b.stepVelocity.setZero();
    Mover m;
    m.body = &b;
    m.from = jumped ? b.targetPose : b.stepPose;
    m.to = b.targetPose;
    m.candidate = true;  // kinematic bodies always move through the sub-steps: their speed pushes
    movers_.push_back(m);
  }

  const int n = PlanSubSteps(dt);
  lastSubSteps_ = n;
  const btScalar h = dt / static_cast<btScalar>(n);
  for (int k = 1; k <= n; ++k) {
    const btScalar f = static_cast<btScalar>(k) / static_cast<btScalar>(n);
    const btScalar f0 = static_cast<btScalar>(k - 1) / static_cast<btScalar>(n);
    for (Mover& m : movers_) {
      if (m.collider) {
        if (!m.candidate && k > 1) continue;
        m.collider->object.setWorldTransform(m.candidate ? Lerp(m.from, m.to, f) : m.to);
        UpdateBroadphase(*m.collider);
      } else {
        // The simulation derives a kinematic body's velocity from these two poses.
        m.body->body->setInterpolationWorldTransform(Lerp(m.from, m.to, f0));
        m.body->body->setWorldTransform(Lerp(m.from, m.to, f));
      }
    }
    for (auto& b : bodies_) b->detectPose = b->body->getWorldTransform();
    FollowBodies();
    world_->stepSimulation(h, 0, h);
    CollectContacts(k);
  }
  for (Mover& m : movers_) {
    if (m.collider) {
      m.collider->stepPose = m.to;
      m.collider->moving = false;
    } else {
      m.body->stepPose = m.to;
      m.body->moving = false;
    }
  }
  FollowBodies();
  contacts_.EndStep(*this);
}

void WorldState::CollectContacts(int subStep) {
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderRec* r0 = RecOf(o0, pt.m_index0);
      ColliderRec* r1 = RecOf(o1, pt.m_index1);
      if (!r0 || !r1 || r0 == r1 || !Reportable(*r0, *r1) || !LayersMeet(r0->layer, r1->layer)) continue;
      contacts_.Add(r0, r1, subStep, pt, DetectPose(*r0), DetectPose(*r1));
    }
  }
}

void WorldState::WriteBack() {
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    if (!b.inWorld || b.kinematic) continue;
    const btRigidBody& body = *b.body;
    if (body.getActivationState() == ISLAND_SLEEPING) {
      b.prevPose = b.currPose;
      continue;
    }
    const btTransform& pose = body.getWorldTransform();
    b.prevPose = b.currPose;
    b.currPose = pose;
    Transform& tr = *b.component->transform();
    tr.SetPosition(ToMz(pose.getOrigin()));
    tr.SetRotation(ToMz(pose.getRotation()));
    b.version = tr.worldVersion();
  }
}

void WorldState::ApplySmoothing(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (auto& bp : bodies_) {
    BodyRec& b = *bp;
    if (!b.inWorld || b.kinematic || !b.component->interpolate()) continue;
    Transform& tr = *b.component->transform();
    if (tr.worldVersion() != b.version) continue;  // game code placed it; that pose stands
    const btTransform pose = Lerp(b.prevPose, b.currPose, alpha);
    tr.SetPosition(ToMz(pose.getOrigin()));
    tr.SetRotation(ToMz(pose.getRotation()));
    b.version = tr.worldVersion();
  }
}

}  // namespace mz::physics_detail
