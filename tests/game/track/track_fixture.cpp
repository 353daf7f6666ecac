/*
 * Registers the engine's physics and render components for the track fixture.
 */
#include "engine/physics/physics.h"
#include "engine/render/register_render_components.h"

namespace tracktest {

void RegisterEngineComponents() {
  mz::RegisterPhysicsComponents();
  mz::RegisterRenderComponents();
}

}  // namespace tracktest
