#pragma once
// On a trap that closes on the runner: when the closing animation ends (its "DestroyMyTrap" event),
// the trap explodes, costs coins and disappears.
#include "engine/anim/animation_event.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class DestroyTrap : public mz::Component, public mz::AnimationEventReceiver {
  MZ_COMPONENT(DestroyTrap)

 public:
  mz::Ref<mz::SceneObject> effectDestroy;  // explosion template
  mz::Ref<mz::SceneObject> parentTrap;     // the trap object

  /// The end of the closing animation: penalty, explosion beside the trap, trap hidden.
  void DestroyMyTrap();

  void OnAnimationEvent(const mz::AnimationEvent& e) override;
  void Visit(mz::FieldVisitor& v) override;
};
