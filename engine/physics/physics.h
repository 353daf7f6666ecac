#pragma once
// Physics as game code reaches it: queries, gravity and the layer matrix of the current world, the
// collision layer names and the start-up registration of the physics components. With no world,
// queries find nothing and settings are ignored.
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/physics/physics_types.h"

namespace mz {

/// The collision layers the game uses, by index; `DefinePhysicsLayers` gives them their names.
namespace physics_layers {
inline constexpr int kDefault = 0;
inline constexpr int kHero = 8;      // "Zev-Hero": the runner
inline constexpr int kTerrain = 9;   // "Zev-Terrain": ground, walls and everything the runner lands on
inline constexpr int kBarrier = 10;  // "Zev-Barrier": obstacles the runner bounces back from
}  // namespace physics_layers

/// Names the collision layers ("Default", "Zev-Hero", "Zev-Terrain", "Zev-Barrier").
void DefinePhysicsLayers();
/// Registers BoxCollider and Rigidbody for prefabs and copying, and names the layers. Call once at
/// start-up.
void RegisterPhysicsComponents();

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// The first collider along the ray from `origin` in `direction`, at most `maxDistance` away.
  /// A collider that holds the origin is not met.
  static std::optional<RaycastHit> Raycast(
      Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
      uint32_t layerMask = LayerMask::kEverything,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Every collider on the mask that touches the sphere.
  static std::vector<Collider*> OverlapSphere(
      Vector3 center, float radius, uint32_t layerMask = LayerMask::kEverything,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  static void SyncTransforms();
};

}  // namespace mz
