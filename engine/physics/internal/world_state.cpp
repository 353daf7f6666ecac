/*
 * Keeps a Bullet world in step with the game's colliders and rigidbodies, holding one record for
 * each. Adding a collider only creates its record; Build later turns that into a child shape of a
 * body's compound, a separate trigger object riding on a body, or a static object. Changes to a
 * body's shapes or layers raise flags that RefreshBody settles in one go. The layer table feeds
 * both the pair filter and the child shape callback, and the helpers at the end map Bullet objects
 * back to records for contacts and queries.
 */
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

// Floor for half sizes, so a box flattened to zero on one axis still has a little thickness for
// the simulation to work with.
constexpr btScalar kSmallestHalf = 1e-4f;

// A body is paired by the union of its solids' layers, so two compounds can pass the pair filter
// although some of their children must not meet. This settles it child by child. Shapes without a
// record, or from different worlds, are let through.
bool ChildShapesMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
  auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
  if (!r0 || !r1 || r0->world != r1->world) return true;
  return r0->world->LayersMeet(r0->layer, r1->layer);
}

// Bullet asks this when it is about to create a pair, not for pairs it already holds, which is why
// a layer change has to go through Refilter.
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

}  // namespace

// Sizes the collision box from its half extents. A built shape whose clamped size is unchanged is
// left alone; an unbuilt one is set up in any case.
void SetHalfSize(ColliderRec& r, btVector3 half) {
  half.setMax(btVector3(kSmallestHalf, kSmallestHalf, kSmallestHalf));
  if (r.built && half == r.half) return;
  r.half = half;
  // The box keeps its full size; only its rounding margin shrinks for thin boxes.
  r.shape.setMargin(CONVEX_DISTANCE_MARGIN);
  // This can only lower the margin, to a tenth of the smallest half size, so the line above
  // restores the default first; otherwise a box that was once thin would keep its small margin
  // after growing. A half of 0.1 gives 0.01, while 0.5 stays at the default 0.04.
  r.shape.setSafeMargin(half);
  const btScalar m = r.shape.getMargin();
  // Bullet adds the margin around these dimensions, so it is taken off here: a half of 0.5 with
  // margin 0.04 is stored as 0.46.
  r.shape.setImplicitShapeDimensions(half - btVector3(m, m, m));
}

// The matrix constructor takes rows, so the box axes end up as columns, which is how BoxAt reads
// them back. The axes must be unit and right-handed for this to be a rotation.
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

// ---- construction -------------------------------------------------------------------------------

WorldState::WorldState(PhysicsWorld* owner) : owner_(owner), dispatcher_(&config_) {
  world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  // The pair cache keeps a bare pointer to the filter, so the filter has to live as long as
  // objects can still join the world.
  filter_ = std::make_unique<OverlapFilter>(this);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders rest (their bounds change only when the module moves them); bodies are kept
  // up to date by the simulation itself.
  world_->setForceUpdateAllAabbs(false);
  gravity_ = PhysicsWorld::kDefaultGravity;
  world_->setGravity(ToBt(gravity_));
  // One word of bits per layer, all set: every layer meets every other until SetLayersMeet clears
  // a bit.
  meets_.fill(0xffffffffu);
  // These hooks are globals shared by all worlds, so the callback finds its world through the
  // records instead of being bound to this one.
  gCompoundChildShapePairCallback = &ChildShapesMeet;
  gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

// Components are cut loose first, so none of them reaches into a dying world. Solids on a body are
// skipped because they are only child shapes, never objects of their own. The Bullet world goes
// before the records, whose objects and shapes it points to.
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

// Clears the link on both sides. A component destroyed afterwards finds no record and does not try
// to remove itself.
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
  // Ids only grow and are shared with bodies. Query results are sorted by them and equal ray hits
  // are decided by them, so they must not follow the slot, which changes on removal.
  r->id = nextId_++;
  r->slot = colliders_.size();
  r->component = c;
  r->world = this;
  // The shape's pointer serves ChildShapesMeet and the object's serves the pair filter and RecOf.
  // Both stay valid when the vector grows, because the record itself is on the heap.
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
  // Needs the record's body and child index intact, so it comes before the record is destroyed.
  Unbuild(*r);
  const size_t slot = r->slot;
  // The last record fills the gap: removing slot 1 of 4 moves slot 3 into 1. The move assignment
  // destroys the removed record, so r must not be used from here on; that is why slot was copied.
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
  // Mass and inertia here are placeholders that ApplySettings replaces below. There is no motion
  // state, so poses are set by hand.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &b->compound, btVector3(1, 1, 1));
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b.get());
  b->body->setUserIndex(kBodyObject);

  const Transform& tr = *rb->transform();
  const btTransform pose = BodyPoseFromTransform(*b);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  // All poses start equal, so the body does not appear to travel from the origin to its place.
  b->stepPose = b->targetPose = b->prevPose = b->currPose = pose;
  b->version = tr.worldVersion();
  b->parent = tr.parent();
  b->scale = tr.lossyScale();
  ApplySettings(*b);
  // Velocities kept on the component, for instance by RemoveBody, are handed to the simulation.
  // This has to follow ApplySettings, which decides whether the body is kinematic.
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
  // Saves the simulated velocities on the component so that a later AddBody can carry on with
  // them. A detached body has no component to write to.
  if (b->component && !b->kinematic) {
    b->component->velocity_ = ToMz(b->body->getLinearVelocity());
    b->component->angularVelocity_ = ToMz(b->body->getAngularVelocity());
  }
  // Works on a copy, because Unbuild edits both lists while this loop runs.
  std::vector<ColliderRec*> parts = b->solids;
  parts.insert(parts.end(), b->followers.begin(), b->followers.end());
  for (ColliderRec* c : parts) {
    Unbuild(*c);
    // Cleared only after Unbuild, which still needs the body to take the collider out of its
    // lists.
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

// Uses the stored body while it is current. Otherwise it walks up from the collider's own object
// and takes the first Rigidbody registered in this world, so the nearest one wins.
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
  // Position and rotation only; scale is left out because the boxes carry it in their half sizes.
  const Transform& tr = *b.component->transform();
  return btTransform(ToBt(tr.rotation().Normalized()), ToBt(tr.position()));
}

// Sets size and offset of a collider that already has its body, for both solids and riding
// triggers.
void WorldState::PlaceOnBody(ColliderRec& r, const OrientedBox& box) {
  SetHalfSize(r, ToBt(box.half));
  // Both poses come from transforms, so the offset is right even when the simulated body stands
  // elsewhere. Unrotated, a body at x = 10 and a box at x = 12 give a local x of 2.
  r.local = BodyPoseFromTransform(*r.body).inverse() * PoseOf(box);
  if (r.childIndex >= 0) {
    // The false leaves the compound's bounds stale; shapeDirty makes RefreshBody recompute them
    // together with inertia.
    r.body->compound.updateChildTransform(r.childIndex, r.local, false);
    r.body->shapeDirty = true;
    r.body->body->activate(true);
  } else {
    r.object.setWorldTransform(r.body->body->getWorldTransform() * r.local);
    // During Build the object is not in the world yet and gets its bounds on joining.
    if (r.built) world_->updateSingleAabb(&r.object);
  }
}

// The record's body must be resolved beforehand, since it decides which of the three forms the
// collider takes.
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
    r.version = tr.versionBelow(b.component->transform());
    if (!r.trigger) {
      // The child index doubles as the position in solids, so both lists must be appended to and
      // removed from together; RecOf depends on it.
      r.childIndex = b.compound.getNumChildShapes();
      SetHalfSize(r, ToBt(box.half));
      r.local = BodyPoseFromTransform(b).inverse() * PoseOf(box);
      b.compound.addChildShape(r.local, &r.shape);
      b.solids.push_back(&r);
      b.shapeDirty = b.refilter = true;
      r.built = true;
      return;
    }
    // A trigger on a body rides along as its own object, so it reports overlaps and pushes nothing.
    r.object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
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
    SetHalfSize(r, ToBt(box.half));
    const btTransform pose = PoseOf(box);
    r.object.setWorldTransform(pose);
    r.stepPose = r.targetPose = pose;
    r.moving = false;
  }
  r.fatValid = false;
  world_->addCollisionObject(&r.object);
  r.built = true;
}

// Does nothing for a collider that was never built. The body pointer is left set, for the caller
// to clear.
void WorldState::Unbuild(ColliderRec& r) {
  if (!r.built) return;
  r.built = false;
  if (r.childIndex >= 0) {
    BodyRec& b = *r.body;
    const int i = r.childIndex;
    b.compound.removeChildShapeByIndex(i);  // moves the last child into slot i, as below
    // Repeats the compound's swap: with solids A, B, C, D, removing B puts D at index 1. When the
    // removed collider is itself the last, the next line writes to its own record, so childIndex
    // may be reset to -1 only afterwards.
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

// A solid has no pairs of its own, so its whole body is marked to rejoin at the next RefreshBody.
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
  // Rebuilt before the body joins the world below, because joining runs PairWanted, which reads
  // these bits.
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
    // A single box of 2 by 1 by 0.5 gives a threshold of 0.25 and a swept sphere of radius 0.125.
    // Without shapes the threshold is 0, which turns sweeping off.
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
  // The first call is no flip, so the pose and velocities a new body starts with are not wiped.
  const bool flip = b.known && rb.isKinematic() != b.kinematic;
  b.known = true;
  b.mass = rb.mass();
  // Drag 1 becomes a damping of 1 - e^(-1), about 0.63; negative drag counts as 0.
  b.drag = rb.drag();
  b.angularDrag = rb.angularDrag();
  b.gravity = rb.useGravity();
  b.kinematic = rb.isKinematic();
  b.constraints = rb.constraints();

  // The simulation keeps kinematic and dynamic bodies in different lists: switch outside the world.
  const bool rejoin = flip && b.inWorld;
  if (rejoin) world_->removeRigidBody(&body);

  const int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // A mass of 0 makes Bullet mark the body static. Writing back the flags read earlier drops
    // that mark and leaves it kinematic only.
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    const btScalar mass = std::max(b.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (b.compound.getNumChildShapes() > 0) b.compound.calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(flags);
    // Only the forced call gets a body out of DISABLE_DEACTIVATION; without it, one that was
    // kinematic could never sleep again.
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
  // Keeps Bullet from overwriting the body's own gravity when it joins the world or the world's
  // gravity changes.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.gravityApplied = b.gravity && !b.kinematic ? ToBt(gravity_) : btVector3(0, 0, 0);
  body.setGravity(b.gravityApplied);
  // Drag d slows a body by e^(-d) per second; the simulation's damping is the share lost per second.
  body.setDamping(1 - std::exp(-std::max(b.drag, 0.0f)), 1 - std::exp(-std::max(b.angularDrag, 0.0f)));
  const int c = b.constraints;
  // A frozen axis gets factor 0: freezing X and Z gives (0, 1, 0).
  body.setLinearFactor(
      btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(
      btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
  if (rejoin) world_->addRigidBody(&body);
}

void WorldState::SetGravity(Vector3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  // Bodies ignore the world's gravity, so each one that uses gravity is given the new value, and
  // woken so a resting body reacts.
  for (auto& b : bodies_)
    if (b->known && b->gravity && !b->kinematic) {
      b->gravityApplied = ToBt(g);
      b->body->setGravity(b->gravityApplied);
      b->body->activate(true);
    }
}

// Keeps the table symmetric: parting layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
// Layers outside 0 to 31 are ignored.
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
  // Pairs the broad phase already holds were judged by the old table.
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
  // Visits the set bits from the lowest up, clearing one each round: layers 1 and 3 (binary 1010)
  // are tried as 1, then 3. A body without solids has no bits and so pairs with nothing.
  for (uint32_t bits = layersOf(a); bits; bits &= bits - 1)
    if (meets_[static_cast<size_t>(std::countr_zero(bits))] & lb) return true;
  return false;
}

// ---- contacts -----------------------------------------------------------------------------------

ColliderRec* WorldState::RecOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObject) return nullptr;
  auto* b = static_cast<BodyRec*>(o->getUserPointer());
  // Without a usable child index the collider is only certain when the body has a single solid;
  // otherwise the result is null.
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size())
    return b->solids[static_cast<size_t>(childIndex)];
  return b->solids.size() == 1 ? b->solids[0] : nullptr;
}

// A trigger pair needs a body on either side, kinematic or not, while a solid pair needs a dynamic
// one. A kinematic body against a static wall is therefore reported only if one of the two is a
// trigger.
bool WorldState::Reportable(const ColliderRec& a, const ColliderRec& b) {
  if (a.body && a.body == b.body) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return (a.body && !a.body->kinematic) || (b.body && !b.body->kinematic);
}

const btCollisionObject* WorldState::Carrier(const ColliderRec& r) const {
  return r.childIndex >= 0 ? static_cast<const btCollisionObject*>(r.body->body.get()) : &r.object;
}

btTransform WorldState::DetectPose(const ColliderRec& r) const {
  // Bullet moves dynamic bodies after finding contacts, so their current pose may no longer be the
  // one a point was found in.
  if (r.childIndex >= 0 && !r.body->kinematic) return r.body->detectPose;
  return Carrier(r)->getWorldTransform();
}

Vector3 WorldState::VelocityOf(const ColliderRec& r) const {
  if (r.body) return ToMz(r.body->stepVelocity);
  // A collider without a body has a velocity only if one was recorded in this very step; an older
  // value counts as standing still.
  return r.velocityStep == stepCount_ ? ToMz(r.velocity) : Vector3();
}

// Answers from the simulation's poses, not the transforms, which is why the queries call Sync
// first.
OrientedBox WorldState::WorldBox(const ColliderRec& r) const {
  if (r.childIndex >= 0) return BoxAt(r.body->body->getWorldTransform() * r.local, r.half);
  return BoxAt(r.object.getWorldTransform(), r.half);
}

}  // namespace mz::physics_detail
