/*
 * Samples a distance function at every texel centre, turns the distance into edge coverage and
 * blends the colour over a premultiplied float buffer, which Sprite converts to straight 8-bit
 * RGBA. Later calls cover earlier ones.
 */
#include "engine/ui/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_texture.h"

namespace mz {

IconPainter::IconPainter(int size) : size_(size), px_(static_cast<size_t>(size) * size * 4, 0.0f) {}

void IconPainter::Fill(const Dist& d, Color c) {
  const float texel = 2.0f / static_cast<float>(size_);
  for (int j = 0; j < size_; ++j)
    for (int i = 0; i < size_; ++i) {
      const float x = (i + 0.5f) / size_ * 2 - 1, y = 1 - (j + 0.5f) / size_ * 2;
      // Coverage ramps over one texel across the edge: at size 100 a texel is 0.02, so d = -0.01
      // gives 1, d = 0 gives 0.5 and d = 0.01 gives 0.
      const float a = std::clamp(0.5f - d(x, y) / texel, 0.0f, 1.0f) * c.a;
      if (a <= 0) continue;
      float* p = &px_[(static_cast<size_t>(j) * size_ + i) * 4];
      p[0] = p[0] * (1 - a) + c.r * a;
      p[1] = p[1] * (1 - a) + c.g * a;
      p[2] = p[2] * (1 - a) + c.b * a;
      p[3] = p[3] + a * (1 - p[3]);
    }
}

void IconPainter::Layer(const Dist& d, Color c, float rim, Color outline) {
  // Subtracting rim moves the shape's edge outwards; the outline goes first so the colour then
  // covers all but the rim.
  Fill([&](float x, float y) { return d(x, y) - rim; }, outline);
  Fill(d, c);
}

std::shared_ptr<mz::Sprite> IconPainter::Sprite() const {
  auto tex = std::make_shared<UiTexture>(size_, size_);
  auto& out = tex->pixels();
  for (size_t k = 0; k < px_.size(); k += 4) {
    const float a = px_[k + 3];
    // The colours were laid over black: divide the coverage back out.
    for (int c = 0; c < 3; ++c)
      out[k + c] = static_cast<uint8_t>(std::lround(std::clamp(a > 0 ? px_[k + c] / a : 0.0f, 0.0f, 1.0f) * 255));
    out[k + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
  }
  return Sprite::Whole(tex, {}, 1);
}

float SdCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float SdBox(float x, float y, float cx, float cy, float hx, float hy, float r, float deg) {
  const float a = deg * 3.14159265f / 180.0f;
  const float dx = x - cx, dy = y - cy;
  const float lx = dx * std::cos(a) + dy * std::sin(a), ly = -dx * std::sin(a) + dy * std::cos(a);
  // Measured from the box shrunk by r; subtracting r at the end restores its size with round
  // corners.
  const float qx = std::fabs(lx) - (hx - r), qy = std::fabs(ly) - (hy - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace mz
