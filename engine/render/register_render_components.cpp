/*
 * Holds the one list of render component types handed to the registry; a new type needs its own
 * line here before prefabs or Instantiate can make it by name.
 */
#include "engine/render/register_render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/horizon_bend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace mz {

void RegisterRenderComponents() {
  ComponentRegistry::Add<MeshRenderer>();
  ComponentRegistry::Add<Camera>();
  ComponentRegistry::Add<Light>();
  ComponentRegistry::Add<ParticleSystem>();
  ComponentRegistry::Add<BlobShadow>();
  ComponentRegistry::Add<HorizonBend>();
}

}  // namespace mz
