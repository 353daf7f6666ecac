#include "game/objects/destroy_trap.h"

#include "game/objects/trap_controller.h"

using namespace mz;

void DestroyTrap::DestroyMyTrap() {
  SceneObject* trap = parentTrap.Get();
  // The trap hangs on the runner's bone: the explosion goes beside it, on the same bone.
  ExplodeTrap(trap ? trap : gameObject(), effectDestroy.Get());
}

void DestroyTrap::OnAnimationEvent(const AnimationEvent& e) {
  if (e.functionName == "DestroyMyTrap") DestroyMyTrap();
}

void DestroyTrap::Visit(FieldVisitor& v) {
  v("effectDestroy", effectDestroy);
  v("parentTrap", parentTrap);
}
