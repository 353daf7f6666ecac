#pragma once
// The look of the whole scene: fog, ambient light, the sky and the bent horizon. One global set,
// as the scene switches (city, bonus road, temple) change it in place.
#include "engine/render/material.h"

namespace mz {

/// The bent horizon: world geometry is pushed sideways and up or down in the vertex shader by
/// bend × kBendScale × (distance along the view past the bias)². A positive bend moves far geometry
/// right (x) or up (y), a negative one left or down; nearer than its bias nothing moves.
struct BendSettings {
  bool enabled = false;
  float xBend = 0;  // horizontal bend
  float yBend = 0;  // vertical bend
  float xBias = 0;  // distance at which the horizontal bend starts
  float yBias = 0;  // distance at which the vertical bend starts
};

/// Units of displacement per unit of bend and per square unit of distance past the bias: a bend of
/// 1 moves geometry 100 units past its bias by 10 units.
inline constexpr float kBendScale = 0.001f;

/// The displacement (x right, y up, in view space) of a point `distance` along the view.
Vector2 BendOffset(const BendSettings& bend, float distance);

enum class AmbientMode {
  kFlat,        // ambientSkyColor from every side
  kHemisphere,  // ambientSkyColor from above blending into ambientGroundColor from below
};

struct RenderSettings {
  static inline bool fog = false;
  static inline Color fogColor = Color::Hex(0xbfe3f5);
  static inline float fogStartDistance = 70;  // linear fog: none nearer than this distance
  static inline float fogEndDistance = 130;   // fully the fog colour from here on; objects wholly
                                              // past it are not drawn at all

  static inline AmbientMode ambientMode = AmbientMode::kHemisphere;
  static inline Color ambientSkyColor = Color::Hex(0xb8d4f0);
  static inline Color ambientGroundColor = Color::Hex(0x8a8470);
  static inline float ambientIntensity = 1;

  /// The sky cameras show when they clear to the sky; none: they clear to their background colour.
  static inline MaterialPtr skybox;

  static inline BendSettings bend;

  /// Back to the defaults above (fog off, no sky, straight horizon).
  static void Reset();
};

}  // namespace mz
