#include "engine/physics/internal/world_state.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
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
constexpr btScalar kSmallestHalf = 1e-4f;
// A moving static collider is entered in the broad phase with a box that reaches this many steps
// of its motion ahead, so that it is re-entered (and its pairs searched again) only every few steps
// instead of every step. Pairs found early cost nothing until the shapes really touch.
constexpr btScalar kLookAheadSteps = 8;
constexpr btScalar kLookAheadMax = 16;
constexpr btScalar kBroadPad = 0.05f;

bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
  auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
  if (!r0 || !r1 || r0->world != r1->world) return true;
  return r0->world->LayersMeet(r0->layer, r1->layer);
}

class OverlapFilter final : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(const WorldState* w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_->PairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const WorldState* world_;
};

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

void SetHalf(ColliderRec& r, btVector3 half) {
  half.setMax(btVector3(kSmallestHalf, kSmallestHalf, kSmallestHalf));
  if (r.built && half == r.half) return;
  r.half = half;
  // The box keeps its full size; only its rounding margin shrinks for thin boxes.
  r.shape.setMargin(CONVEX_DISTANCE_MARGIN);
  r.shape.setSafeMargin(half);
  const btScalar m = r.shape.getMargin();
  r.shape.setImplicitShapeDimensions(half - btVector3(m, m, m));
}

}  // namespace

btTransform PoseOf(const OrientedBox& b) {
  const Vector3* a = b.axis;
  btMatrix3x3 basis(a[0].x, a[1].x, a[2].x, a[0].y, a[1].y, a[2].y, a[0].z, a[1].z, a[2].z);
  return btTransform(basis, ToBt(b.center));
}

OrientedBox BoxAt(const btTransform& pose, const btVector3& half) {
  OrientedBox b;
  b.center = ToMz(pose.getOrigin());
  for (int i = 0; i < 3; ++i) b.axis[i] = ToMz(pose.getBasis().getColumn(i));
  b.half = ToMz(half);
  return b;
}

BodyRec::BodyRec() : compound(true, 0) {}

struct WorldState::Mover {
  ColliderRec* collider = nullptr;  // a static collider whose transform moved
  BodyRec* body = nullptr;          // or a kinematic body
  btTransform from, to;
  btVector3 sweptMin{0, 0, 0}, sweptMax{0, 0, 0};
  bool candidate = false;  // it may reach a body in this step: it moves through every sub-step
};

// ---- construction -------------------------------------------------------------------------------

WorldState::WorldState(PhysicsWorld* owner) : owner_(owner), dispatcher_(&config_) {
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  filter_ = std::make_unique<OverlapFilter>(this);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders rest (their bounds change only when the module moves them); bodies are kept
  // up to date by the simulation itself.
  world_->setForceUpdateAllAabbs(false);
  gravity_ = PhysicsWorld::kDefaultGravity;
  world_->setGravity(ToBt(gravity_));
  meets_.fill(0xffffffffu);
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

WorldState::~WorldState() {
  DetachAll();
  for (auto& c : colliders_)
    if (c->built && c->childIndex < 0) world_->removeCollisionObject(&c->object);
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  world_.reset();
  colliders_.clear();
  bodies_.clear();
}

void WorldState::DetachAll() {
  for (auto& c : colliders_)
    if (c->component) {
      c->component->rec_ = nullptr;
      c->component = nullptr;
    }
  for (auto& b : bodies_)
    if (b->component) {
      b->component->rec_ = nullptr;
      b->component = nullptr;
    }
}

// ---- membership ---------------------------------------------------------------------------------

ColliderRec* WorldState::AddCollider(Collider* c) {
  auto r = std::make_unique<ColliderRec>();
  r->id = nextId_++;
  r->slot = colliders_.size();
  r->component = c;
  r->world = this;
  r->shape.setUserPointer(r.get());
  r->object.setCollisionShape(&r->shape);
  r->object.setUserPointer(r.get());
  r->object.setUserIndex(kColliderObject);
  ColliderRec* raw = r.get();
  colliders_.push_back(std::move(r));
  return raw;  // built by the next sync, once the hierarchy has settled
}

void WorldState::RemoveCollider(ColliderRec* r) {
  // Bodies resting on it must notice it went, even asleep.
  std::vector<Rigidbody*> touched;
  contacts_.Forget(r, touched);
  for (Rigidbody* b : touched)
    if (b->rec_ && b->rec_->world == this && !b->rec_->kinematic) b->rec_->body->activate(true);
  Unbuild(*r);
  const size_t slot = r->slot;
  if (slot + 1 != colliders_.size()) {
    colliders_[slot] = std::move(colliders_.back());
    colliders_[slot]->slot = slot;
  }
  colliders_.pop_back();
}

BodyRec* WorldState::AddBody(Rigidbody* rb) {
  auto b = std::make_unique<BodyRec>();
  b->id = nextId_++;
  b->slot = bodies_.size();
  b->component = rb;
  b->world = this;
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b->compound, btVector3(1, 1, 1));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  b->body->setUserIndex(kBodyObject);

  const Transform& tr = *rb->transform();
  const btTransform pose = BodyPoseFromTransform(*b);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->stepPose = b->targetPose = b->prevPose = b->currPose = pose;
  b->version = tr.worldVersion();
  b->parent = tr.parent();
  b->scale = tr.lossyScale();
  ApplySettings(*b);
  if (!b->kinematic) {
    b->body->setLinearVelocity(ToBt(rb->velocity_));
    b->body->setAngularVelocity(ToBt(rb->angularVelocity_));
  }

  // Colliders at and below the body now belong to it (the next sync moves them over).
  std::vector<Collider*> below;
  rb->gameObject()->GetComponentsInChildren(below);
  for (Collider* c : below)
    if (c->rec_ && c->rec_->world == this) c->rec_->needsResolve = true;

  BodyRec* raw = b.get();
  bodies_.push_back(std::move(b));
  return raw;
}

void WorldState::RemoveBody(BodyRec* b) {
  if (b->component && !b->kinematic) {
    b->component->velocity_ = ToMz(b->body->getLinearVelocity());
    b->component->angularVelocity_ = ToMz(b->body->getAngularVelocity());
  }
  std::vector<ColliderRec*> parts = b->solids;
  parts.insert(parts.end(), b->followers.begin(), b->followers.end());
  for (ColliderRec* c : parts) {
    Unbuild(*c);
    c->body = nullptr;
    c->needsResolve = true;
  }
  if (b->inWorld) world_->removeRigidBody(b->body.get());
  const size_t slot = b->slot;
  if (slot + 1 != bodies_.size()) {
    bodies_[slot] = std::move(bodies_.back());
    bodies_[slot]->slot = slot;
  }
  bodies_.pop_back();
}

BodyRec* WorldState::BodyOf(ColliderRec* r) {
  if (!r->needsResolve && r->built) return r->body;
  for (SceneObject* o = r->component->gameObject(); o; o = o->parentObject())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->rec_ && rb->rec_->world == this)
        return rb->rec_;
  return nullptr;
}

// ---- building -----------------------------------------------------------------------------------

btTransform WorldState::BodyPoseFromTransform(const BodyRec& b) const {
  const Transform& tr = *b.component->transform();
  return btTransform(ToBt(tr.rotation().Normalized()), ToBt(tr.position()));
}

void WorldState::PlaceOnBody(ColliderRec& r, const OrientedBox& box) {
  SetHalf(r, ToBt(box.half));
  r.local = BodyPoseFromTransform(*r.body).inverse() * PoseOf(box);
  if (r.childIndex >= 0) {
    r.body->compound.updateChildTransform(r.childIndex, r.local, false);
    r.body->shapeDirty = true;
    r.body->body->activate(true);
  } else {
    r.object.setWorldTransform(r.body->body->getWorldTransform() * r.local);
    if (r.built) world_->updateSingleAabb(&r.object);
  }
}

void WorldState::Build(ColliderRec& r) {
  Collider& col = *r.component;
  const Transform& tr = col.gameObject()->transform();
  col.GetLocalBox(r.center, r.size);
  r.trigger = col.isTrigger();
  r.layer = col.gameObject()->layer();
  r.parent = tr.parent();
  const OrientedBox box = MakeBox(tr.localToWorldMatrix(), r.center, r.size);

  if (r.body) {
    BodyRec& b = *r.body;
    r.version = tr.worldVersion() - b.component->transform()->worldVersion();
    if (!r.trigger) {
      r.childIndex = b.compound.getNumChildShapes();
      SetHalf(r, ToBt(box.half));
      r.local = BodyPoseFromTransform(b).inverse() * PoseOf(box);
      b.compound.addChildShape(r.local, &r.shape);
      b.solids.push_back(&r);
      b.shapeDirty = b.refilter = true;
      r.built = true;
      return;
    }
    // A trigger on a body rides along as its own object, so it reports overlaps and pushes nothing.
    r.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    r.object.forceActivationState(DISABLE_DEACTIVATION);
    PlaceOnBody(r, box);
    b.followers.push_back(&r);
  } else {
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object.setCollisionFlags(flags);
    // Static objects sleep: the simulation leaves their bounds alone and the module moves them.
    r.object.forceActivationState(ISLAND_SLEEPING);
    r.version = tr.worldVersion();
    SetHalf(r, ToBt(box.half));
    const btTransform pose = PoseOf(box);
    r.object.setWorldTransform(pose);
    r.stepPose = r.targetPose = pose;
    r.moving = false;
  }
  r.fatValid = false;
  world_->addCollisionObject(&r.object);
  r.built = true;
}

void WorldState::Unbuild(ColliderRec& r) {
  if (!r.built) return;
  r.built = false;
  if (r.childIndex >= 0) {
    BodyRec& b = *r.body;
    const int i = r.childIndex;
    b.compound.removeChildShapeByIndex(i);  // moves the last child into slot i, as below
    b.solids[static_cast<size_t>(i)] = b.solids.back();
    b.solids[static_cast<size_t>(i)]->childIndex = i;
    b.solids.pop_back();
    r.childIndex = -1;
    b.shapeDirty = b.refilter = true;
    return;
  }
  world_->removeCollisionObject(&r.object);
  if (r.body) std::erase(r.body->followers, &r);
}

void WorldState::Refilter(ColliderRec& r) {
  if (!r.built) return;
  if (r.childIndex >= 0) {
    r.body->refilter = true;
    return;
  }
  // New pairs are only searched when an object joins, so it joins again.
  world_->removeCollisionObject(&r.object);
  world_->addCollisionObject(&r.object);
  r.fatValid = false;
}

void WorldState::RefreshBody(BodyRec& b) {
  btRigidBody& body = *b.body;
  b.layerBits = 0;
  for (ColliderRec* s : b.solids) b.layerBits |= 1u << (s->layer & 31);
  if (b.shapeDirty) {
    b.shapeDirty = false;
    b.compound.recalculateLocalAabb();
    if (!b.kinematic) {
      btVector3 inertia(0, 0, 0);
      const btScalar mass = std::max(b.mass, 1e-4f);
      if (b.compound.getNumChildShapes() > 0) b.compound.calculateLocalInertia(mass, inertia);
      body.setMassProps(mass, inertia);
      body.updateInertiaTensor();
    }
    // A body that moves more than its own thickness in a step is swept by the simulation.
    btScalar thin = 0;
    if (b.compound.getNumChildShapes() > 0) {
      btVector3 mn, mx;
      b.compound.getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 half = (mx - mn) * btScalar(0.5);
      thin = std::min({half.x(), half.y(), half.z()});
    }
    body.setCcdMotionThreshold(thin);
    body.setCcdSweptSphereRadius(thin * btScalar(0.5));
  }
  if (!b.inWorld) {
    world_->addRigidBody(&body);
    b.inWorld = true;
    b.refilter = false;
  } else if (b.refilter) {
    world_->removeRigidBody(&body);
    world_->addRigidBody(&body);
    b.refilter = false;
  } else {
    world_->updateSingleAabb(&body);
  }
}

// ---- settings -----------------------------------------------------------------------------------

void WorldState::ApplySettings(BodyRec& b) {
  const Rigidbody& rb = *b.component;
  btRigidBody& body = *b.body;
  const bool flip = b.known && rb.isKinematic() != b.kinematic;
  b.known = true;
  b.mass = rb.mass();
  b.drag = rb.drag();
  b.angularDrag = rb.angularDrag();
  b.gravity = rb.useGravity();
  b.kinematic = rb.isKinematic();
  b.constraints = rb.constraints();

  // The simulation keeps kinematic and dynamic bodies in different lists: switch outside the world.
  const bool rejoin = flip && b.inWorld;
  if (rejoin) world_->removeRigidBody(&body);

  const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const btScalar mass = std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (b.compound.getNumChildShapes() > 0) b.compound.calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(flags);
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
  }
  body.updateInertiaTensor();
  if (flip) {
    // A body handed between game code and the simulation starts at rest where it stands.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    b.stepPose = b.targetPose = b.prevPose = b.currPose = body.getWorldTransform();
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.moving = false;
  }
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.gravityApplied = b.gravity && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0);
  body.setGravity(b.gravityApplied);
  // Drag d slows a body by e^(-d) per second; the simulation's damping is the share lost per second.
  body.setDamping(1 - std::exp(-std::max(b.drag, 0.0f)), 1 - std::exp(-std::max(b.angularDrag, 0.0f)));
  const int c = b.constraints;
  body.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
  if (rejoin) world_->addRigidBody(&body);
}

void WorldState::SetGravity(Vector3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (auto& b : bodies_)
    if (b->known && b->gravity && !b->kinematic) {
      b->gravityApplied = ToBt(g);
      b->body->setGravity(b->gravityApplied);
      b->body->activate(true);
    }
}

void WorldState::SetLayersMeet(int a, int b, bool meet) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int x, int y) {
    if (meet)
      meets_[static_cast<size_t>(x)] |= 1u << y;
    else
      meets_[static_cast<size_t>(x)] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  refilterAll_ = true;
}

bool WorldState::PairWanted(const btCollisionObject* a, const btCollisionObject* b) const {
  auto bodyOf = [](const btCollisionObject* o) -> const BodyRec* {
    if (o->getUserIndex() == kBodyObject) return static_cast<const BodyRec*>(o->getUserPointer());
    return static_cast<const ColliderRec*>(o->getUserPointer())->body;
  };
  auto layersOf = [&](const btCollisionObject* o) -> uint32_t {
    if (o->getUserIndex() == kBodyObject) return static_cast<const BodyRec*>(o->getUserPointer())->layerBits;
    return 1u << (static_cast<const ColliderRec*>(o->getUserPointer())->layer & 31);
  };
  const BodyRec* ba = bodyOf(a);
  const BodyRec* bb = bodyOf(b);
  if (!ba && !bb) return false;  // two static colliders never meet
  if (ba == bb) return false;    // parts of one body
  const uint32_t lb = layersOf(b);
  for (uint32_t bits = layersOf(a); bits; bits &= bits - 1)
    if (meets_[static_cast<size_t>(std::countr_zero(bits))] & lb) return true;
  return false;
}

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
    const uint64_t rel = tr.worldVersion() - r.body->component->transform()->worldVersion();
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
  SetHalf(r, ToBt(box.half));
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
  btVector3 ahead = r.targetPose.getOrigin() - r.stepPose.getOrigin();
  const btScalar len = ahead.length() * kLookAheadSteps;
  if (len > kLookAheadMax * kLookAheadSteps / 2 || len < 1e-6f)
    ahead.setZero();  // placed, not moving along (or not moving at all)
  else
    ahead *= std::min(kLookAheadSteps, kLookAheadMax / ahead.length());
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
    const btCollisionShape* shape = m.collider ? static_cast<const btCollisionShape*>(&m.collider->shape)
                                               : &m.body->compound;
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
        need(relative, kTriggerShare, [&](const btVector3& d) { return moverThickness(d) + AabbThickness(allMin, allMax, d); });
      } else {
        // Against the body where it stood (contacts are found before it moves), and against its motion.
        auto thickness = [&](const btVector3& d) { return moverThickness(d) + AabbThickness(solidMin, solidMax, d); };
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
      b.stepVelocity = b.moving ? (b.targetPose.getOrigin() - b.stepPose.getOrigin()) / dt : btVector3(0, 0, 0);
    } else {
      if (!b.pendingAccel.isZero() || !b.pendingAngularAccel.isZero()) {
        body.setLinearVelocity(body.getLinearVelocity() + b.pendingAccel * body.getLinearFactor() * dt);
        body.setAngularVelocity(body.getAngularVelocity() + b.pendingAngularAccel * body.getAngularFactor() * dt);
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

// ---- contacts -----------------------------------------------------------------------------------

ColliderRec* WorldState::RecOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyRec*>(o->getUserPointer());
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size())
    return b->solids[static_cast<size_t>(childIndex)];
  return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

bool WorldState::Reportable(const ColliderRec& a, const ColliderRec& b) {
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

const btCollisionObject* WorldState::Carrier(const ColliderRec& r) const {
  return r.childIndex >= 0 ? static_cast<const btCollisionObject*>(r.body->body.get()) : &r.object;
}

btTransform WorldState::DetectPose(const ColliderRec& r) const {
  if (r.childIndex >= 0 && !r.body->kinematic) return r.body->detectPose;
  return Carrier(r)->getWorldTransform();
}

Vector3 WorldState::VelocityOf(const ColliderRec& r) const {
  if (r.body) return ToMz(r.body->stepVelocity);
  return r.velocityStep == stepCount_ ? ToMz(r.velocity) : Vector3();
}

OrientedBox WorldState::WorldBox(const ColliderRec& r) const {
  if (r.childIndex >= 0) return BoxAt(r.body->body->getWorldTransform() * r.local, r.half);
  return BoxAt(r.object.getWorldTransform(), r.half);
}

}  // namespace mz::physics_detail
