#pragma once
// The physics world: an engine module that owns the simulation. Create one and add it to the
// engine before the scene's objects wake; colliders and bodies find it through `current()`:
//
//   mz::Engine engine;
//   mz::PhysicsWorld world;
//   engine.AddModule(&world);
//
// Each fixed step (after the components' FixedUpdate) it brings moved colliders, teleported and
// kinematic bodies and changed settings into the simulation, steps it once by the fixed time step,
// writes dynamic bodies back to their transforms and then calls the contact and trigger callbacks.
// Nothing is created or destroyed while the simulation runs: contacts are collected first and
// delivered after the step.
//
// Fast movers (the track comes at up to ~1.3 units a step) are swept: when a moved collider or a
// kinematic body comes near a dynamic body, the step is split into as many sub-steps as it takes
// for neither to pass through the other.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics_types.h"

namespace mz {

namespace physics_detail {
class WorldState;
}

class PhysicsWorld final : public EngineModule {
 public:
  /// The default gravity, in units per second². The runner is about 2 units tall; a plain jump
  /// climbs 5 units in ~0.3 s under its own control, hangs 0.25 s, and then falls with an initial
  /// push of 7.5 units/s: under 100 units/s² that fall takes 0.25 s, so it lands ~0.8 s after
  /// take-off. Objects that should fall more gently switch gravity off and move themselves.
  static constexpr Vector3 kDefaultGravity{0, -100, 0};
  /// A collider or kinematic body that moves farther than this in one step is taken to have been
  /// placed there (a recycled chunk), not swept along the way.
  static constexpr float kTeleportDistance = 8;
  /// At most this many sub-steps in one step.
  static constexpr int kMaxSubSteps = 16;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world colliders and bodies join: the most recently made one that still exists.
  static PhysicsWorld* current();

  // ---- settings ---------------------------------------------------------------------------------
  Vector3 gravity() const;
  void SetGravity(Vector3 g);
  /// Whether colliders on layers a and b meet (both ways); every pair meets by default.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Whether queries meet triggers when they do not say (off by default: ground probes and
  /// obstacle rays should not stop at pickups).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

  // ---- queries (they see every move made since the last step) ----------------------------------
  /// The first collider along the ray; `maxDistance` may be infinite.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                    QueryTriggerInteraction triggers);
  /// Every collider that touches the sphere, in a stable order.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
  /// Brings moved colliders and bodies into the simulation now (queries and steps do it themselves).
  void SyncTransforms();

  // ---- engine hooks -----------------------------------------------------------------------------
  void BeginFrame() override;
  void FixedStep(float dt) override;

  /// Counts for tests and benchmarks.
  struct Stats {
    int colliders = 0;      // colliders in the world
    int bodies = 0;         // bodies in the world
    int lastSubSteps = 0;   // sub-steps of the last fixed step
    int touchingPairs = 0;  // pairs in contact after the last step
  };
  Stats stats() const;

  // ---- used by Collider and Rigidbody -----------------------------------------------------------
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  physics_detail::WorldState& state() { return *state_; }

 private:
  void Dispatch();

  std::unique_ptr<physics_detail::WorldState> state_;
  bool queriesHitTriggers_ = false;
  bool dispatching_ = false;
};

}  // namespace mz
