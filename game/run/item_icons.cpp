/*
 * Paints the power-up icons from distance functions, which are negative inside a shape and
 * positive outside. Taking the smallest of several distances joins shapes into one silhouette, and
 * taking the absolute value minus a width turns a shape into a line along its edge. Each Paint
 * function stacks layers from back to front, with Layer for rimmed shapes and Fill for plain
 * details. Icon paints a kind on first request and keeps the sprite, and FillItemIcons hands the
 * whole set to Modules.
 */
#include "game/run/item_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/ui/icon_painter.h"
#include "engine/ui/ui_texture.h"
#include "game/state/modules.h"

using mz::Color;

namespace itemicons {
namespace {

constexpr int kSize = 96;

// The icons' painter, at this file's size.
class Painter : public mz::IconPainter {
 public:
  Painter() : IconPainter(kSize) {}
};

float Circle(float x, float y, float cx, float cy, float r) { return mz::SdCircle(x, y, cx, cy, r); }

// A box of half size (hx, hy) with round corners r, centred at (cx, cy), turned by `deg`.
float Box(float x, float y, float cx, float cy, float hx, float hy, float r = 0.04f, float deg = 0) {
  return mz::SdBox(x, y, cx, cy, hx, hy, r, deg);
}

const Color kOutline = Color::Hex(0x1B1F3B);

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays as
// translucent.
Color Darker(Color c, float k = 0.62f) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Each silhouette is drawn twice: a dark rim (the shape grown by `rim`) under the colour.
void Layer(Painter& p, const Painter::Dist& d, Color c, float rim = 0.07f) { p.Layer(d, c, rim, kOutline); }

std::shared_ptr<mz::Sprite> PaintBoard() {
  Painter p;
  const Color c = KindColor(TypeItems::hoverboard);
  Layer(p, [](float x, float y) { return Box(x, y, 0, 0, 0.8f, 0.22f, 0.2f, 20); }, c);
  // Turned by the same 20 degrees as the board, so the stripe runs along its middle.
  p.Fill([](float x, float y) { return Box(x, y, 0, 0, 0.5f, 0.05f, 0.04f, 20); }, Color::white());
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintSneaker() {
  Painter p;
  const Color c = KindColor(TypeItems::sneaker);
  // Joined into one distance before painting, so the rim runs around the whole shoe; three
  // separate layers would show dark lines where the parts meet.
  auto shoe = [](float x, float y) {
    const float sole = Box(x, y, 0.05f, -0.42f, 0.75f, 0.14f, 0.12f);
    const float upper = Box(x, y, -0.22f, -0.05f, 0.42f, 0.32f, 0.18f);
    const float toe = Circle(x, y, 0.42f, -0.2f, 0.28f);
    return std::min({sole, upper, toe});
  };
  Layer(p, shoe, c);
  // Lies within the sole's height (-0.54 to -0.40 inside -0.56 to -0.28), so the coloured sole
  // still shows above it.
  p.Fill([](float x, float y) { return Box(x, y, 0.05f, -0.47f, 0.72f, 0.07f, 0.06f); }, Color::white());
  // A wing: the super jump.
  Layer(p, [](float x, float y) {
    return std::min(Box(x, y, -0.55f, 0.45f, 0.32f, 0.08f, 0.06f, 25), Box(x, y, -0.6f, 0.28f, 0.26f, 0.07f, 0.06f, 15));
  }, Color::white(), 0.05f);
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintMagnet() {
  Painter p;
  const Color c = KindColor(TypeItems::magnet);
  auto horseshoe = [](float x, float y) {
    // A radius of 0.5 with 0.2 on either side makes a band from 0.3 to 0.7. The legs are centred
    // at 0.5 with half width 0.2, so they continue the band without a step; change these numbers
    // together.
    const float ring = std::fabs(Circle(x, y, 0, -0.05f, 0.5f)) - 0.2f;
    // 10 simply means far outside: in the upper half the ring loses every comparison and only the
    // legs remain.
    const float arch = y > -0.05f ? 10.0f : ring;  // the lower half of the ring
    const float legs = std::min(Box(x, y, -0.5f, 0.3f, 0.2f, 0.36f, 0.03f), Box(x, y, 0.5f, 0.3f, 0.2f, 0.36f, 0.03f));
    return std::min(arch, legs);
  };
  Layer(p, horseshoe, c);
  const Color steel = Color::Hex(0xE8EEF5);
  p.Fill([](float x, float y) { return Box(x, y, -0.5f, 0.56f, 0.2f, 0.12f, 0.02f); }, steel);
  p.Fill([](float x, float y) { return Box(x, y, 0.5f, 0.56f, 0.2f, 0.12f, 0.02f); }, steel);
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintJetpack() {
  Painter p;
  const Color c = KindColor(TypeItems::jetpack);
  const Color flame = Color::Hex(0xFFD23F);
  // Painted first, so the tanks cover the tops of the flames, which reach up to -0.42 while the
  // tanks end at -0.47.
  p.Fill([](float x, float y) { return std::min(Circle(x, y, -0.3f, -0.62f, 0.2f), Circle(x, y, 0.3f, -0.62f, 0.2f)); }, flame);
  Layer(p, [](float x, float y) {
    // The middle box spans -0.2 to 0.2 and the tanks begin 0.06 from the centre, so it overlaps
    // both and the three share one rim.
    return std::min({Box(x, y, -0.3f, 0.08f, 0.24f, 0.55f, 0.22f), Box(x, y, 0.3f, 0.08f, 0.24f, 0.55f, 0.22f),
                     Box(x, y, 0, 0.1f, 0.2f, 0.3f, 0.05f)});
  }, c);
  p.Fill([](float x, float y) { return std::min(Box(x, y, -0.3f, 0.36f, 0.12f, 0.06f, 0.03f), Box(x, y, 0.3f, 0.36f, 0.12f, 0.06f, 0.03f)); },
         Color::white());
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintMultiplier() {
  Painter p;
  const Color c = KindColor(TypeItems::xpoint);
  Layer(p, [](float x, float y) { return Circle(x, y, 0, 0, 0.78f); }, c);
  // "x2" in strokes: the cross and a two.
  auto cross = [](float x, float y) {
    // Two bars with the same centre, turned 40 degrees each way.
    return std::min(Box(x, y, -0.25f, -0.05f, 0.09f, 0.32f, 0.06f, 40), Box(x, y, -0.25f, -0.05f, 0.09f, 0.32f, 0.06f, -40));
  };
  auto two = [](float x, float y) {
    const float top = std::fabs(Circle(x, y, 0.3f, 0.17f, 0.17f)) - 0.06f;
    // Cuts the lower left out of the small ring, leaving the hook of the two; the slanted bar and
    // the base bar complete the digit.
    const float topArc = y < 0.12f && x < 0.36f ? 10.0f : top;
    return std::min({topArc, Box(x, y, 0.26f, -0.06f, 0.06f, 0.2f, 0.05f, -45), Box(x, y, 0.3f, -0.26f, 0.2f, 0.06f, 0.05f)});
  };
  p.Fill(cross, Color::white());
  p.Fill(two, Color::white());
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintHoverbike() {
  Painter p;
  const Color c = KindColor(TypeItems::hoverbike);
  // Goes under the body, so the translucent strip never tints it.
  p.Fill([](float x, float y) { return Box(x, y, 0, -0.52f, 0.6f, 0.08f, 0.08f); }, Color(0.6f, 0.95f, 1, 0.8f));
  Layer(p, [](float x, float y) {
    return std::min({Box(x, y, 0, -0.22f, 0.78f, 0.16f, 0.16f), Box(x, y, 0.35f, 0.2f, 0.07f, 0.34f, 0.04f, -15),
                     Box(x, y, 0.48f, 0.52f, 0.22f, 0.06f, 0.05f)});
  }, c);
  p.Fill([](float x, float y) { return Box(x, y, -0.2f, -0.22f, 0.4f, 0.05f, 0.04f); }, Color::white());
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintJetBall() {
  Painter p;
  const Color c = KindColor(TypeItems::jetball);
  Layer(p, [](float x, float y) { return Circle(x, y, 0, 0.05f, 0.66f); }, c);
  // The absolute value leaves only the box's outline, 0.07 wide, which reads as a band around the
  // ball.
  p.Fill([](float x, float y) { return std::fabs(Box(x, y, 0, 0.05f, 0.66f, 0.12f, 0.12f)) - 0.035f; }, Darker(c));
  p.Fill([](float x, float y) { return Circle(x, y, -0.25f, 0.32f, 0.14f); }, Color(1, 1, 1, 0.85f));
  p.Fill([](float x, float y) { return Box(x, y, 0, -0.72f, 0.22f, 0.1f, 0.1f); }, Color::Hex(0xFFD23F));
  return p.Sprite();
}

std::shared_ptr<mz::Sprite> PaintDoubleCoin() {
  Painter p;
  const Color c = KindColor(TypeItems::doubleCoin);
  // Returns a distance function for a square standing on its corner. The centre is captured by
  // value because the returned function is used after gem's own parameters are gone.
  auto gem = [](float cx, float cy) {
    return [cx, cy](float x, float y) { return Box(x, y, cx, cy, 0.36f, 0.36f, 0.05f, 45); };
  };
  // The darker gem is painted first, so the front gem's rim separates the two where they overlap.
  Layer(p, gem(-0.28f, -0.12f), Darker(c, 0.85f));
  Layer(p, gem(0.28f, 0.14f), c);
  p.Fill([](float x, float y) { return Box(x, y, 0.18f, 0.26f, 0.12f, 0.12f, 0.03f, 45); }, Color(1, 1, 1, 0.8f));
  return p.Sprite();
}

}  // namespace

// The hoverboard has no case of its own and shares the default with any kind not listed.
mz::Color KindColor(TypeItems kind) {
  switch (kind) {
    case TypeItems::sneaker: return Color::Hex(0x3DDC84);
    case TypeItems::magnet: return Color::Hex(0xFF3B4E);
    case TypeItems::jetpack: return Color::Hex(0xFF8A1F);
    case TypeItems::xpoint: return Color::Hex(0xA66BFF);
    case TypeItems::hoverbike: return Color::Hex(0x3D8BFF);
    case TypeItems::jetball: return Color::Hex(0x22C3E6);
    case TypeItems::doubleCoin: return Color::Hex(0x4FE3FF);
    default: return Color::Hex(0xFF5C8A);  // the board
  }
}

std::shared_ptr<mz::Sprite> Icon(int index) {
  static std::array<std::shared_ptr<mz::Sprite>, kCount> cache;
  // Must come before the cache is read, since the index goes straight into the array: -1 and 8
  // both become 0.
  if (index < 0 || index >= kCount) index = 0;
  if (cache[index]) return cache[index];
  switch (index) {
    case 1: cache[index] = PaintSneaker(); break;
    case 2: cache[index] = PaintMagnet(); break;
    case 3: cache[index] = PaintJetpack(); break;
    case 4: cache[index] = PaintMultiplier(); break;
    case 5: cache[index] = PaintHoverbike(); break;
    case 6: cache[index] = PaintJetBall(); break;
    case 7: cache[index] = PaintDoubleCoin(); break;
    default: cache[index] = PaintBoard(); break;
  }
  // Later calls for the same index return this same sprite, so its holders share one image.
  return cache[index];
}

void FillItemIcons() {
  // A list that already has entries is left as it is, even a shorter one; a second call therefore
  // adds no duplicates.
  if (!Modules::listIconItem.empty()) return;
  // Pushed in index order, so a position in the list equals the icon's index.
  for (int i = 0; i < kCount; ++i) Modules::listIconItem.push_back(Icon(i));
}

}  // namespace itemicons
