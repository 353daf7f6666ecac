#pragma once
// The trap templates the flying camera copies before it drops one: a snapping jaw trap that closes
// on the runner, and a mine that explodes at the touch. Both are pickups of the kind `trap` with a
// trigger box, a TrapController and an explosion; the jaw trap also has its closing animation and
// the DestroyTrap that ends it. With `floats` the trap also bobs on water.
//
// Natural size: 2.4 across, 0.9 tall, resting on its bottom at its pivot. The closing clip snaps
// the jaws shut in 0.18 s and ends ("DestroyMyTrap") at 0.5 s.
namespace mz {
class SceneObject;
class Transform;
class Scene;
}  // namespace mz

/// Builds a trap under `parent` (inactive, so it waits in its pool).
mz::SceneObject* CreateTrapTemplate(mz::Scene& scene, mz::Transform* parent, bool exploNow, bool floats);
/// The explosion shown when a trap goes off; removes itself after its burst.
mz::SceneObject* CreateTrapExplosion(mz::Scene& scene, mz::Transform* parent);
