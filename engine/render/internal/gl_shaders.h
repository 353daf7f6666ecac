#pragma once
// GLSL of the GL back-end. The bodies keep to the GLES 3.0 subset (no geometry stages, no integer
// textures, explicit conversions); ShaderHeader() puts the desktop or ES version line in front.
// Internal to engine/render.

namespace mz::gl {

/// "#version 330 core" for desktop GL, or "#version 300 es" with float precision for GLES.
const char* ShaderHeader(bool es);

/// World geometry: instanced placement, flat lighting in the vertex stage, the bend, fog depth.
/// Defines: UNLIT (no lighting), WATER (waves; needs a divided mesh).
extern const char* const kWorldVertex;
/// Colour × vertex colour × texture (TEXTURED), lighting, emission, linear fog.
extern const char* const kWorldFragment;
/// A full-screen triangle at the far plane that rebuilds the view direction of each pixel.
extern const char* const kSkyVertex;
/// The gradient sky with clouds turned by _Rotation, the sun at the light and the fog horizon.
extern const char* const kSkyFragment;
/// Sprites and shadow quads in world space (bend and fog as the world has them).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace mz::gl
