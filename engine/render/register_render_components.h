#pragma once

namespace mz {

/// Registers MeshRenderer, Camera, Light, ParticleSystem, BlobShadow and HorizonBend with the
/// component registry (prefab JSON and Instantiate need them). Safe to call more than once.
void RegisterRenderComponents();

}  // namespace mz
