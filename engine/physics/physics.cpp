/*
 * Forwards static physics calls from game code to whichever world is current at the moment of the
 * call, keeping no pointer or setting of its own, so a value set while there is no world is lost
 * rather than applied to the next one.
 */
#include "engine/physics/physics.h"

#include "engine/core/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace mz {

// Collision filtering goes by index, not name: WorldState::LayersMeet masks it with 31, so kHero =
// 8 reads bit 8, and an index of 40 would read the same bit.
void DefinePhysicsLayers() {
  LayerMask::Define(physics_layers::kDefault, "Default");
  LayerMask::Define(physics_layers::kHero, "Zev-Hero");
  LayerMask::Define(physics_layers::kTerrain, "Zev-Terrain");
  LayerMask::Define(physics_layers::kBarrier, "Zev-Barrier");
}

void RegisterPhysicsComponents() {
  DefinePhysicsLayers();
  ComponentRegistry::Add<BoxCollider>();
  ComponentRegistry::Add<Rigidbody>();
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  // An empty result means either a miss or no current world; the caller cannot tell which.
  return w ? w->Raycast(origin, direction, maxDistance, layerMask, triggers) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::current();
  // Without a world this is the default, even after an earlier SetGravity.
  return w ? w->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(Vector3 g) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = PhysicsWorld::current();
  // False also covers having no world, so it reads as "these layers collide".
  return w && w->GetIgnoreLayerCollision(a, b);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::current();
  // Without a world this is false, whatever was set before.
  return w && w->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool on) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->SetQueriesHitTriggers(on);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->SyncTransforms();
}

}  // namespace mz
