/*
 * Makes Animation and Animator known to the component registry through one templated call each.
 */
#include "engine/anim/register_anim_components.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"

namespace mz {

void RegisterAnimComponents() {
  ComponentRegistry::Add<Animation>();
  ComponentRegistry::Add<Animator>();
}

}  // namespace mz
