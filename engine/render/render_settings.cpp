/*
 * Computes the horizon bend on the CPU, for culling among others, and puts the global scene look
 * back to its defaults.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

namespace mz {

Vector2 BendOffset(const BendSettings& b, float distance) {
  if (!b.enabled) return {};
  // Without the clamp, squaring would also bend points nearer than the bias.
  float px = std::max(0.0f, distance - b.xBias), py = std::max(0.0f, distance - b.yBias);
  return {b.xBend * kBendScale * px * px, b.yBend * kBendScale * py * py};
}

// These values repeat the header's initialisers; change both together.
void RenderSettings::Reset() {
  fog = false;
  fogColor = Color::Hex(0xbfe3f5);
  fogStartDistance = 70;
  fogEndDistance = 130;
  ambientMode = AmbientMode::kHemisphere;
  ambientSkyColor = Color::Hex(0xb8d4f0);
  ambientGroundColor = Color::Hex(0x8a8470);
  ambientIntensity = 1;
  skybox.reset();
  bend = {};
}

}  // namespace mz
