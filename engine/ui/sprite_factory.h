#pragma once
// Sprites made in code, white so a colour tints them: rounded panels and buttons (sliced), discs
// and rings for badges and countdowns, soft shadows, gradients. Each is made once and shared.
#include <memory>

#include "engine/ui/ui_texture.h"

namespace mz {

class SpriteFactory {
 public:
  /// A white rounded rectangle for sliced drawing; corners of `radius` texels, `pixelsPerUnit`
  /// texels per canvas unit (2: the corner is radius / 2 units wide and sharp on 2x screens).
  static std::shared_ptr<Sprite> RoundedRect(int radius, float pixelsPerUnit = 2);
  /// A white disc `diameter` texels across.
  static std::shared_ptr<Sprite> Circle(int diameter);
  /// A white ring: a disc with a hole, `thickness` texels wide.
  static std::shared_ptr<Sprite> Ring(int diameter, int thickness);
  /// A blurred dark rounded rectangle for drop shadows under panels, sliced.
  static std::shared_ptr<Sprite> SoftShadow(int radius, int blur, float pixelsPerUnit = 2);
  /// A vertical gradient from `top` to `bottom`, to stretch over a backdrop.
  static std::shared_ptr<Sprite> VerticalGradient(Color top, Color bottom, int height = 256);
  /// A diagonal highlight stripe pattern (the sheen on a glossy button), white with alpha.
  static std::shared_ptr<Sprite> Gloss(int height = 64);
};

}  // namespace mz
