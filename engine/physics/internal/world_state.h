#pragma once
// Inside the physics module: the simulation library, the record kept for every collider and body
// in the world, and the state that keeps them in step with their transforms. Only the module's
// own .cpp files include this header; the library never shows outside.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/internal/box_geometry.h"
#include "engine/physics/internal/contact_tracker.h"

namespace mz {
class Collider;
class Rigidbody;
class PhysicsWorld;
class Transform;
}  // namespace mz

namespace mz::physics_detail {

class WorldState;
struct BodyRec;

// ---- conversions --------------------------------------------------------------------------------

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 ToMz(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToMz(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
/// The pose of an oriented box: its centre and axes.
btTransform PoseOf(const OrientedBox& b);
/// The box at `pose` with half sizes `half`.
OrientedBox BoxAt(const btTransform& pose, const btVector3& half);

/// Sets a collider's box half sizes, keeping the full size with a margin fit for thin boxes.
void SetHalfSize(ColliderRec& r, btVector3 half);

/// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { kBodyObject = 1, kColliderObject = 2 };

// ---- records ------------------------------------------------------------------------------------

/// A collider in the world. It is either a child shape of its body's compound (a solid collider on
/// a body), or it has its own object: a static collider, or a trigger that follows its body.
struct ColliderRec {
  ColliderRec() : shape(btVector3(0.5f, 0.5f, 0.5f)) {}
  BT_DECLARE_ALIGNED_ALLOCATOR();

  uint32_t id = 0;  // unique in the world and increasing: contacts are ordered by it
  size_t slot = 0;  // index in WorldState::colliders_
  Collider* component = nullptr;
  WorldState* world = nullptr;

  BodyRec* body = nullptr;   // the body it belongs to; null when static
  int childIndex = -1;       // index in body->compound when it is a solid part of the body
  bool built = false;        // the simulation holds it
  bool needsResolve = true;  // which body it belongs to must be looked up before it is used
  btBoxShape shape;          // half sizes = `half`; user pointer = this
  btCollisionObject object;  // own object (static collider, or trigger following a body)
  btVector3 half{0.5f, 0.5f, 0.5f};

  // The inputs the simulation was built from; a difference means a rebuild or a move.
  int layer = 0;
  bool trigger = false;
  Vector3 center, size;
  const Transform* parent = nullptr;
  uint64_t version = 0;  // static: the transform's world version; on a body: its version below the body

  btTransform local = btTransform::getIdentity();  // on a body: pose in the body's frame
  // Static colliders are swept from where the last step left them to where the transform is now.
  btTransform stepPose = btTransform::getIdentity();
  btTransform targetPose = btTransform::getIdentity();
  bool moving = false;
  btVector3 velocity{0, 0, 0};  // movement in the last step ÷ its length
  uint64_t velocityStep = 0;    // the step `velocity` belongs to
  // The box the broad phase holds for a static collider: its bounds reaching ahead of its motion.
  btVector3 fatMin{0, 0, 0}, fatMax{0, 0, 0};
  bool fatValid = false;
};

/// A rigid body in the world, with the compound shape of its solid colliders.
struct BodyRec {
  BodyRec();
  BT_DECLARE_ALIGNED_ALLOCATOR();

  uint32_t id = 0;
  size_t slot = 0;
  Rigidbody* component = nullptr;
  WorldState* world = nullptr;
  btCompoundShape compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderRec*> solids;     // compound child i is solids[i]
  std::vector<ColliderRec*> followers;  // trigger colliders that ride along
  bool inWorld = false;
  bool shapeDirty = true;  // compound bounds, inertia and the sweep radius need a refresh
  bool refilter = true;    // pairs must be searched again (it joins, or its layers changed)
  uint32_t layerBits = 0;  // layers of its solid colliders

  // Settings as last given to the simulation.
  bool known = false;
  float mass = 0, drag = 0, angularDrag = 0;
  bool gravity = false, kinematic = false;
  int constraints = 0;
  btVector3 gravityApplied{0, 0, 0};

  // Transform tracking: a change the module did not write is game code moving the body.
  uint64_t version = 0;
  const Transform* parent = nullptr;
  Vector3 scale = Vector3::one();

  btTransform stepPose = btTransform::getIdentity();    // kinematic: where the last step left it
  btTransform targetPose = btTransform::getIdentity();  // kinematic: where its transform is now
  bool moving = false;
  btTransform prevPose = btTransform::getIdentity();  // dynamic: the last two steps, for smoothing
  btTransform currPose = btTransform::getIdentity();
  btTransform detectPose = btTransform::getIdentity();  // at the start of the current sub-step
  btVector3 stepVelocity{0, 0, 0};                      // before the step, for relative velocities
  btVector3 pendingAccel{0, 0, 0};                      // forces of the next step, per unit mass
  btVector3 pendingAngularAccel{0, 0, 0};
};

// ---- the world ----------------------------------------------------------------------------------

/// The simulation and everything in it.
class WorldState {
 public:
  explicit WorldState(PhysicsWorld* owner);
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  PhysicsWorld* owner() const { return owner_; }

  // ---- membership -------------------------------------------------------------------------------
  ColliderRec* AddCollider(Collider* c);
  void RemoveCollider(ColliderRec* r);
  BodyRec* AddBody(Rigidbody* b);
  void RemoveBody(BodyRec* r);
  /// Forgets every component (the world goes before them).
  void DetachAll();
  /// The body a collider belongs to now (looked up again when its hierarchy changed).
  BodyRec* BodyOf(ColliderRec* r);

  // ---- keeping in step --------------------------------------------------------------------------
  /// Brings transforms, shapes, layers and settings into the simulation. Moves of static colliders
  /// and kinematic bodies are swept from where the last step left them in the next step.
  void Sync();
  /// Runs one physics step of `dt` (in sub-steps when fast movers near bodies need it) and collects
  /// its contacts.
  void Step(float dt);
  /// Writes dynamic bodies back to their transforms.
  void WriteBack();
  /// Shows smoothed bodies `alpha` of the way from the previous step's pose to the last one.
  void ApplySmoothing(float alpha);
  /// Gives a body's settings to the simulation now.
  void ApplySettings(BodyRec& b);

  // ---- settings ---------------------------------------------------------------------------------
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  bool LayersMeet(int a, int b) const { return (meets_[static_cast<size_t>(a & 31)] >> (b & 31)) & 1u; }
  void SetLayersMeet(int a, int b, bool meet);
  /// Whether the broad phase should pair these two objects at all.
  bool PairWanted(const btCollisionObject* a, const btCollisionObject* b) const;

  // ---- queries ----------------------------------------------------------------------------------
  struct RayResult {
    ColliderRec* rec = nullptr;
    float distance = 0;
    Vector3 point, normal;
  };
  bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, uint32_t layerMask, bool triggers,
               RayResult& out);
  void OverlapSphere(Vector3 center, float radius, uint32_t layerMask, bool triggers,
                     std::vector<ColliderRec*>& out);
  /// The collider's box where the simulation holds it now.
  OrientedBox WorldBox(const ColliderRec& r) const;

  // ---- contacts ---------------------------------------------------------------------------------
  ContactTracker& contacts() { return contacts_; }
  /// The object a collider's contacts are carried by (its body, or its own object).
  const btCollisionObject* Carrier(const ColliderRec& r) const;
  /// Where that object stood when the last sub-step looked for contacts.
  btTransform DetectPose(const ColliderRec& r) const;
  /// The collider's velocity before the last step (its body's, or its own sweep).
  Vector3 VelocityOf(const ColliderRec& r) const;
  /// Whether a touching pair is reported: solid pairs need a dynamic body, trigger pairs any body.
  static bool Reportable(const ColliderRec& a, const ColliderRec& b);
  static ColliderRec* RecOf(const btCollisionObject* o, int childIndex);

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int lastSubSteps() const { return lastSubSteps_; }
  uint64_t stepCount() const { return stepCount_; }

 private:
  /// A static collider or kinematic body that moved since the last step.
  struct Mover {
    ColliderRec* collider = nullptr;  // a static collider whose transform moved
    BodyRec* body = nullptr;          // or a kinematic body
    btTransform from, to;
    btVector3 sweptMin{0, 0, 0}, sweptMax{0, 0, 0};
    bool candidate = false;  // it may reach a body in this step: it moves through every sub-step
  };
  void SyncBody(BodyRec& b);
  void SyncCollider(ColliderRec& r);
  void RefreshBody(BodyRec& b);
  void Build(ColliderRec& r);
  void Unbuild(ColliderRec& r);
  void Refilter(ColliderRec& r);
  void UpdateBroadphase(ColliderRec& r);
  void PlaceOnBody(ColliderRec& r, const OrientedBox& box);
  btTransform BodyPoseFromTransform(const BodyRec& b) const;
  int PlanSubSteps(float dt);
  void CollectContacts(int subStep);
  void FollowBodies();

  PhysicsWorld* owner_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<std::unique_ptr<ColliderRec>> colliders_;
  std::vector<std::unique_ptr<BodyRec>> bodies_;
  uint32_t nextId_ = 1;
  Vector3 gravity_;
  std::array<uint32_t, 32> meets_;
  bool refilterAll_ = false;
  std::vector<Mover> movers_;
  int lastSubSteps_ = 0;
  uint64_t stepCount_ = 0;
  ContactTracker contacts_;
};

}  // namespace mz::physics_detail
