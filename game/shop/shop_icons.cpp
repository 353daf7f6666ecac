#include "game/shop/shop_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/ui_texture.h"

using mz::Color;

namespace shopicons {
namespace {

constexpr int kSize = 96;
constexpr float kPi = 3.14159265f;

// Shapes by their signed distance (negative inside) laid over each other with soft edges, in a box
// with (0, 0) at its centre, y up and 1 = half the box.
class Painter {
 public:
  using Dist = std::function<float(float x, float y)>;
  Painter() : px_(static_cast<size_t>(kSize) * kSize * 4, 0.0f) {}

  void Fill(const Dist& d, Color c) {
    const float texel = 2.0f / kSize;
    for (int j = 0; j < kSize; ++j)
      for (int i = 0; i < kSize; ++i) {
        const float x = (i + 0.5f) / kSize * 2 - 1, y = 1 - (j + 0.5f) / kSize * 2;
        const float a = std::clamp(0.5f - d(x, y) / texel, 0.0f, 1.0f) * c.a;
        if (a <= 0) continue;
        float* p = &px_[(static_cast<size_t>(j) * kSize + i) * 4];
        const float rgb[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k) p[k] = p[k] * (1 - a) + rgb[k] * a;
        p[3] = p[3] + a * (1 - p[3]);
      }
  }
  // A dark rim under the colour, so each shape reads on any background.
  void Layer(const Dist& d, Color c, float rim = 0.07f) {
    Fill([&](float x, float y) { return d(x, y) - rim; }, Color::Hex(0x1B1F3B));
    Fill(d, c);
  }

  std::shared_ptr<mz::Sprite> Sprite() const {
    auto tex = std::make_shared<mz::UiTexture>(kSize, kSize);
    auto& out = tex->pixels();
    for (size_t k = 0; k < px_.size(); k += 4) {
      const float a = px_[k + 3];
      for (int c = 0; c < 3; ++c)
        out[k + c] = static_cast<uint8_t>(std::lround(std::clamp(a > 0 ? px_[k + c] / a : 0.0f, 0.0f, 1.0f) * 255));
      out[k + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return mz::Sprite::Whole(tex, {}, 1);
  }

 private:
  std::vector<float> px_;
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Box(float x, float y, float cx, float cy, float hx, float hy, float r = 0.05f, float deg = 0) {
  const float a = deg * kPi / 180.0f;
  const float dx = x - cx, dy = y - cy;
  const float lx = dx * std::cos(a) + dy * std::sin(a), ly = -dx * std::sin(a) + dy * std::cos(a);
  const float qx = std::fabs(lx) - (hx - r), qy = std::fabs(ly) - (hy - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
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
