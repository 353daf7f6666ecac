#include "game/objects/destroy_trap.h"

#include "engine/core/prefab.h"
#include "game/objects/trap_controller.h"
#include "game/state/modules.h"

using namespace mz;

void DestroyTrap::DestroyMyTrap() {
  Modules::ExploTrapBoom(DrawTrapPenalty());
  SceneObject* trap = parentTrap.Get();
  if (!trap) trap = gameObject();
  if (SceneObject* effect = effectDestroy.Get()) {
    // The trap hangs on the runner's bone: the explosion goes beside it, on the same bone.
    SceneObject* boom = Instantiate(effect, trap->transform().position(), Quaternion::identity(), trap->transform().parent());
    if (boom) boom->SetActive(true);
  }
  trap->SetActive(false);
}

void DestroyTrap::OnAnimationEvent(const AnimationEvent& e) {
  if (e.functionName == "DestroyMyTrap") DestroyMyTrap();
}

void DestroyTrap::Visit(FieldVisitor& v) {
  v("effectDestroy", effectDestroy);
  v("parentTrap", parentTrap);
}
