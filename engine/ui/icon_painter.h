#pragma once
// A small painter for icons made in code: shapes given by their signed distance (negative inside),
// laid over each other with antialiased edges, in a square with (0, 0) at its centre, y up and 1 =
// half the square.
//
//   mz::IconPainter p(96);
//   p.Layer([](float x, float y) { return mz::SdCircle(x, y, 0, 0, 0.6f); }, mz::Color::Hex(0xE63946));
//   std::shared_ptr<mz::Sprite> icon = p.Sprite();
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace mz {

struct Sprite;

class IconPainter {
 public:
  using Dist = std::function<float(float x, float y)>;
  explicit IconPainter(int size);

  /// Lays `c` over what is painted where `d` is negative.
  void Fill(const Dist& d, Color c);
  /// The shape twice: a dark rim (the shape grown by `rim`) under the colour, so it reads on any
  /// background.
  void Layer(const Dist& d, Color c, float rim = 0.07f, Color outline = Color::Hex(0x1B1F3B));
  /// The painting as a sprite of its own texture.
  std::shared_ptr<mz::Sprite> Sprite() const;

 private:
  int size_;
  std::vector<float> px_;  // premultiplied RGBA, row 0 at the top
};

/// The signed distance to a circle.
float SdCircle(float x, float y, float cx, float cy, float r);
/// The signed distance to a box of half size (hx, hy) with round corners r, centred at (cx, cy),
/// turned by `deg` degrees.
float SdBox(float x, float y, float cx, float cy, float hx, float hy, float r, float deg = 0);

}  // namespace mz
