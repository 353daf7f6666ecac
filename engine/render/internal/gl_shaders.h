#pragma once
// GLSL of the GL back-end. The bodies keep to the GLES 3.0 subset (no geometry stages, no integer
// textures, explicit conversions); ShaderHeader() puts the desktop or ES version line in front.
// Internal to engine/render.

namespace mz::gl {

/// "#version 330 core" for desktop GL, or "#version 300 es" with float precision for GLES.
const char* ShaderHeader(bool es);

/// World geometry: instanced placement, flat lighting, emission and fog per corner, the bend.
/// Defines: UNLIT (no lighting), TEXTURED (texture, emission and fog finish per pixel), WATER
/// (waves; needs a divided mesh).
extern const char* const kWorldVertex;
/// Passes the corner colour on, or multiplies in the texture and applies emission and fog.
extern const char* const kWorldFragment;
/// The sky dome at the far plane: gradient, clouds turned by _Rotation, fog horizon and sun glow,
/// all per corner.
extern const char* const kSkyVertex;
/// The sun's disc.
extern const char* const kSkyFragment;
/// Sprites and shadow quads in world space (bend and fog as the world has them).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// The interface's triangles in window pixels (see the interface's part of render_device.h).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace mz::gl
