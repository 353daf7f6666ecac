/*
 * Paints small RGBA textures texel by texel and wraps them as sprites. Rectangles, circles and
 * rings describe their edge as a signed distance that Coverage turns into alpha, while the shadow,
 * gradient and gloss fill their texels directly. All but the gradient clamp their arguments and
 * then look in one shared map, so a repeated request returns the same object, and a change made to
 * it shows wherever it is used. The map keeps its sprites until the program ends and has no lock,
 * so calls must not overlap on different threads.
 */
#include "engine/ui/sprite_factory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace mz {

namespace {

using Key = std::tuple<int, int, int, int, float>;
// The first number of a key tells the shapes apart: 0 rounded rectangle, 1 circle, 2 ring, 3 soft
// shadow, 4 gloss. A new shape needs a number of its own, or it could be handed another shape's
// sprite.
std::map<Key, std::shared_ptr<Sprite>>& Cache() {
  static std::map<Key, std::shared_ptr<Sprite>> cache;
  return cache;
}

// Signed distance from p to a rounded box of half size (hx, hy) and corner radius r, centred at 0.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
  // With a half size of 10 and r = 4, the point (10, 0) gives qx = 4 and qy = -6, so 4 + 0 - 4 =
  // 0, on the edge. The centre gives 0 - 6 - 4 = -10.
  float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// White texels whose alpha is the coverage given by `dist` (negative inside).
template <class F>
std::shared_ptr<UiTexture> Coverage(int w, int h, F dist) {
  auto t = std::make_shared<UiTexture>(w, h);
  auto& px = t->pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Measured at the texel's centre. A distance of 0 gives half alpha, half a texel inside
      // gives full and half a texel outside gives none, which smooths the edge over one texel.
      float a = std::clamp(0.5f - dist(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return t;
}

}  // namespace

std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int radius, float ppu) {
  radius = std::clamp(radius, 1, 256);
  // A new key creates an empty pointer, which means "not made yet". The reference stays valid
  // while the sprite is built, because std::map does not move its entries.
  auto& slot = Cache()[{0, radius, 0, 0, ppu}];
  if (slot) return slot;
  // Radius 16 gives 36 texels: a clear texel on each side for the smoothed edge, and borders of 17
  // that leave 2 texels in the middle to stretch.
  int size = radius * 2 + 4;
  float c = size * 0.5f;
  auto tex = Coverage(size, size, [&](float x, float y) { return RoundedBoxDistance(x - c, y - c, c - 1, c - 1, static_cast<float>(radius)); });
  float b = static_cast<float>(radius + 1);
  slot = Sprite::Whole(tex, {b, b, b, b}, ppu);
  return slot;
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int diameter) {
  diameter = std::clamp(diameter, 2, 1024);
  auto& slot = Cache()[{1, diameter, 0, 0, 1}];
  if (slot) return slot;
  // The extra texel is the clear margin on each side: diameter 64 makes a 66 texel image centred
  // at 33.
  float c = diameter * 0.5f + 1;
  auto tex = Coverage(diameter + 2, diameter + 2, [&](float x, float y) {
    return std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) - diameter * 0.5f;
  });
  slot = Sprite::Whole(tex);
  return slot;
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int diameter, int thickness) {
  diameter = std::clamp(diameter, 2, 1024);
  // The limit keeps the inner radius from going negative; at most the hole closes.
  thickness = std::clamp(thickness, 1, diameter / 2);
  auto& slot = Cache()[{2, diameter, thickness, 0, 1}];
  if (slot) return slot;
  float c = diameter * 0.5f + 1, outer = diameter * 0.5f, inner = outer - thickness;
  auto tex = Coverage(diameter + 2, diameter + 2, [&](float x, float y) {
    float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
    // The larger distance wins, so a point counts as inside only when it is within the outer
    // circle and also outside the hole.
    return std::max(d - outer, inner - d);
  });
  slot = Sprite::Whole(tex);
  return slot;
}

std::shared_ptr<Sprite> SpriteFactory::SoftShadow(int radius, int blur, float ppu) {
  radius = std::clamp(radius, 1, 128);
  blur = std::clamp(blur, 1, 64);
  auto& slot = Cache()[{3, radius, blur, 0, ppu}];
  if (slot) return slot;
  // Room for the corner, the blur and 2 spare texels on each side. The box's half size, c - 2 -
  // blur, works out as exactly `radius`, so before slicing the image is a blurred disc.
  int size = (radius + blur) * 2 + 4;
  float c = size * 0.5f;
  auto tex = std::make_shared<UiTexture>(size, size);
  auto& px = tex->pixels();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = RoundedBoxDistance(x + 0.5f - c, y + 0.5f - c, c - 2 - blur, c - 2 - blur, static_cast<float>(radius));
      // A smooth falloff over the blur width, full inside.
      float t = std::clamp(1 - (d + blur * 0.5f) / blur, 0.0f, 1.0f);
      // Smoothstep flattens both ends of the ramp, so no line shows where the blur starts or
      // stops. With blur 8, alpha is full 4 texels inside the edge, half on it and zero 4 texels
      // outside.
      float a = t * t * (3 - 2 * t);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 0;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  float b = static_cast<float>(radius + blur + 2);
  slot = Sprite::Whole(tex, {b, b, b, b}, ppu);
  return slot;
}

std::shared_ptr<Sprite> SpriteFactory::VerticalGradient(Color top, Color bottom, int height) {
  // At least 2 rows, so that height - 1 below is never zero. Unlike the other shapes this one is
  // not cached: each call makes a new texture.
  height = std::clamp(height, 2, 2048);
  auto tex = std::make_shared<UiTexture>(2, height);
  auto& px = tex->pixels();
  for (int y = 0; y < height; ++y) {
    Color c = Color::Lerp(top, bottom, static_cast<float>(y) / (height - 1));
    for (int x = 0; x < 2; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 2 + x) * 4];
      // Clamped before the cast, since a component above 1 would not fit in a byte.
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
      p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
      p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
  }
  auto s = Sprite::Whole(tex);
  // Sample texel centres only, so the ends do not blend with the clamp border.
  s->rect = Rect(0.5f, 0.5f, 1, static_cast<float>(height) - 1);
  return s;
}

std::shared_ptr<Sprite> SpriteFactory::Gloss(int height) {
  height = std::clamp(height, 4, 512);
  auto& slot = Cache()[{4, height, 0, 0, 1}];
  if (slot) return slot;
  auto tex = std::make_shared<UiTexture>(2, height);
  auto& px = tex->pixels();
  for (int y = 0; y < height; ++y) {
    float t = static_cast<float>(y) / (height - 1);
    // Bright at the top, gone by the middle: light falling on a rounded button.
    float a = t < 0.5f ? 0.45f * (1 - t * 2) * (1 - t * 2) : 0;
    for (int x = 0; x < 2; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 2 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  slot = Sprite::Whole(tex);
  // Same inset to texel centres as in VerticalGradient.
  slot->rect = Rect(0.5f, 0.5f, 1, static_cast<float>(height) - 1);
  return slot;
}

}  // namespace mz
