#include "game/shop/shop_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/icon_painter.h"
#include "engine/ui/ui_texture.h"

using mz::Color;

namespace shopicons {
namespace {

constexpr int kSize = 96;
constexpr float kPi = 3.14159265f;

// The icons' painter, at this file's size.
class Painter : public mz::IconPainter {
 public:
  Painter() : IconPainter(kSize) {}
};

float Circle(float x, float y, float cx, float cy, float r) { return mz::SdCircle(x, y, cx, cy, r); }

// A box of half size (hx, hy) with round corners r, centred at (cx, cy), turned by `deg`.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r = 0.05f, float deg = 0) {
  return mz::SdBox(x, y, cx, cy, hx, hy, r, deg);
}

std::shared_ptr<mz::Sprite> MysteryBox() {
  Painter p;
  p.Layer([](float x, float y) { return Box(x, y, 0, -0.2f, 0.66f, 0.5f, 0.08f); }, Color::Hex(0x8E5CFF));
  p.Layer([](float x, float y) { return Box(x, y, 0, 0.36f, 0.76f, 0.16f, 0.06f); }, Color::Hex(0xB08CFF));
  p.Fill([](float x, float y) { return Box(x, y, 0, -0.05f, 0.13f, 0.67f, 0.02f); }, Color::Hex(0xFFC933));
  // The bow on the lid.
  p.Layer([](float x, float y) { return std::min(Circle(x, y, -0.2f, 0.66f, 0.17f), Circle(x, y, 0.2f, 0.66f, 0.17f)); },
          Color::Hex(0xFFC933), 0.05f);
  p.Fill([](float x, float y) { return Circle(x, y, 0, -0.22f, 0.1f); }, Color::white());
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> ScoreBooster() {
  Painter p;
  // A gauge with its needle swung to the top, and a flash across it.
  p.Layer([](float x, float y) { return std::max(Circle(x, y, 0, -0.2f, 0.8f), -(y + 0.3f)); }, Color::Hex(0x2ECC71));
  p.Fill([](float x, float y) { return std::max(Circle(x, y, 0, -0.2f, 0.58f), -(y + 0.18f)); }, Color::white());
  p.Layer([](float x, float y) { return Box(x, y, 0.14f, 0.1f, 0.06f, 0.38f, 0.05f, 35); }, Color::Hex(0xFF5C8A), 0.04f);
  p.Fill([](float x, float y) { return Circle(x, y, 0, -0.2f, 0.12f); }, Color::Hex(0x1B1F3B));
  p.Layer([](float x, float y) { return Box(x, y, 0, -0.62f, 0.5f, 0.14f, 0.07f); }, Color::Hex(0xFFC933), 0.05f);
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> WheelSpin() {
  Painter p;
  const Color slices[] = {Color::Hex(0xFF5C8A), Color::Hex(0xFFC933), Color::Hex(0x3D8BFF), Color::Hex(0x2ECC71)};
  p.Fill([](float x, float y) { return Circle(x, y, 0, -0.05f, 0.84f); }, Color::Hex(0x1B1F3B));
  for (int s = 0; s < 8; ++s) {
    const float a0 = s * kPi / 4, a1 = a0 + kPi / 4;
    p.Fill([=](float x, float y) {
      const float dx = x, dy = y + 0.05f;
      float a = std::atan2(dy, dx);
      if (a < 0) a += 2 * kPi;
      const float inside = std::hypot(dx, dy) - 0.76f;
      return (a >= a0 && a < a1) ? inside : 1.0f;
    }, slices[s % 4]);
  }
  p.Fill([](float x, float y) { return Circle(x, y, 0, -0.05f, 0.14f); }, Color::white());
  // The pointer at the top.
  p.Layer([](float x, float y) { return std::max({0.6f - y, y - 0.96f, std::fabs(x) - (y - 0.6f) * 0.5f}); },
          Color::white(), 0.04f);
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> HeadStart() {
  Painter p;
  // A rocket climbing to the upper right: flame, fins, body, window.
  auto along = [](float x, float y, float t, float n) {  // the rocket's axis: t along it, n across
    const float c = 0.7071f;
    return std::pair<float, float>{(x + y) * c - t, (y - x) * c - n};
  };
  p.Fill([&](float x, float y) { auto [t, n] = along(x, y, -0.62f, 0); return std::hypot(t * 0.8f, n * 1.4f) - 0.2f; },
         Color::Hex(0xFF8A1F));
  p.Fill([&](float x, float y) { auto [t, n] = along(x, y, -0.56f, 0); return std::hypot(t * 0.9f, n * 1.6f) - 0.1f; },
         Color::Hex(0xFFC933));
  for (float side : {-1.0f, 1.0f})
    p.Layer([&, side](float x, float y) {
      auto [t, n] = along(x, y, -0.3f, side * 0.24f);
      return Box(t, n, 0, 0, 0.16f, 0.12f, 0.05f);
    }, Color::Hex(0xFF5C8A), 0.05f);
  p.Layer([&](float x, float y) {
    auto [t, n] = along(x, y, 0.05f, 0);
    return std::max(std::hypot(t * 0.55f, n) - 0.22f, -t - 0.45f);
  }, Color::Hex(0xEEF2FF));
  p.Fill([&](float x, float y) { auto [t, n] = along(x, y, 0.12f, 0); return std::hypot(t, n) - 0.1f; }, Color::Hex(0x3D8BFF));
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> Lock() {
  Painter p;
  // A shackle over a square body with a keyhole.
  p.Layer([](float x, float y) { return std::max(std::fabs(Circle(x, y, 0, 0.12f, 0.36f)) - 0.1f, 0.12f - y); },
          Color::Hex(0xC9D1E8));
  p.Layer([](float x, float y) { return Box(x, y, 0, -0.32f, 0.62f, 0.46f, 0.1f); }, Color::Hex(0xFFC933));
  p.Fill([](float x, float y) {
    return std::min(Circle(x, y, 0, -0.24f, 0.12f), Box(x, y, 0, -0.44f, 0.05f, 0.16f, 0.02f));
  }, Color::Hex(0x1B1F3B));
  return p.Sprite();
}

}  // namespace

std::shared_ptr<mz::Sprite> Icon(Kind kind) {
  // Painted once and shared, as the timer panels' icons are: an in-run buy button asks at every
  // run's start, and a fresh picture each time went to the GPU mid-play.
  static std::array<std::shared_ptr<mz::Sprite>, static_cast<size_t>(Kind::kLock) + 1> painted;
  std::shared_ptr<mz::Sprite>& icon = painted[static_cast<size_t>(kind)];
  if (icon) return icon;
  switch (kind) {
    case Kind::kMysteryBox: icon = MysteryBox(); break;
    case Kind::kScoreBooster: icon = ScoreBooster(); break;
    case Kind::kWheelSpin: icon = WheelSpin(); break;
    case Kind::kHeadStart: icon = HeadStart(); break;
    case Kind::kLock: icon = Lock(); break;
  }
  return icon;
}

}  // namespace shopicons
