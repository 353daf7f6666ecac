/*
 * Holds RGBA8 pictures in memory and computes patterns into them texel by texel. The generators
 * share one path: make the texture, work out a colour or a blend weight from the texel's position,
 * store it with SetPixel, then call MarkChanged once, because SetPixel leaves the version alone.
 * Clouds and ripples get their shapes from Fractal, which sums octaves of TiledNoise over a hashed
 * lattice. Ids of destroyed textures collect in a shared list until TakeReleasedIds empties it.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace mz {
namespace {

std::atomic<uint64_t> gNextTextureId{1};
// Never destroyed: shared resources held by other statics die at exit after this list would.
std::vector<uint64_t>& Released() {
  static auto* ids = new std::vector<uint64_t>();
  return *ids;
}

// Clamps before scaling, since a float outside the byte range has no defined conversion; adding
// 0.5 rounds to nearest, so 0.5 gives 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

/// Value noise on a lattice that wraps every `periodX` × `periodY` cells, so it tiles.
float TiledNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto corner = [&](int cx, int cy) {
    // The % of a negative number is negative or zero in C++, so the period is added and taken
    // again: with period 8, cell -1 becomes 7 and cell 8 becomes 0.
    auto wx = static_cast<uint32_t>(((cx % periodX) + periodX) % periodX);
    auto wy = static_cast<uint32_t>(((cy % periodY) + periodY) % periodY);
    return static_cast<float>(Hash(wx, wy, seed) & 0xffffu) / 65535.0f;
  };
  // Smoothstep weights have zero slope at both ends, so the lattice lines do not show as creases.
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = mathf::Lerp(corner(x0, y0), corner(x0 + 1, y0), sx);
  float b = mathf::Lerp(corner(x0, y0 + 1), corner(x0 + 1, y0 + 1), sx);
  return mathf::Lerp(a, b, sy);
}

// Each octave doubles the frequency and halves the weight. The wrap period doubles with it, so
// every octave still fits a whole number of periods into u and v from 0 to 1 and the sum tiles.
// Dividing by the summed weights (0.875 for three octaves) brings the result back to 0..1.
float Fractal(float u, float v, int baseX, int baseY, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  int px = baseX, py = baseY;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * TiledNoise(u * static_cast<float>(px), v * static_cast<float>(py), px, py, seed + static_cast<uint32_t>(o));
    norm += amp;
    amp *= 0.5f;
    px *= 2;
    py *= 2;
  }
  return sum / norm;
}

}  // namespace

// Every byte starts at 255, so a new texture is opaque white; White() relies on this and writes no
// pixel.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255),
      id_(gNextTextureId++) {}

Texture::~Texture() { Released().push_back(id_); }

// Writes outside the picture are dropped, while GetPixel clamps to the nearest edge texel,
// whatever `repeat` says.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

std::vector<uint64_t> Texture::TakeReleasedIds() {
  std::vector<uint64_t> out;
  // The swap leaves the shared list empty, so each id is handed out once.
  out.swap(Released());
  return out;
}

std::shared_ptr<Texture> Texture::White() {
  // One instance is shared by all callers, so writing to it would change it for everyone.
  static std::shared_ptr<Texture> white = std::make_shared<Texture>(1, 1);
  return white;
}

std::shared_ptr<Texture> Texture::Stripes(Color a, Color b, int count, int size) {
  auto t = std::make_shared<Texture>(size, size);
  count = std::max(1, count);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Position along the diagonal in stripes; a soft edge of one texel avoids shimmering.
      float s = static_cast<float>((x + y) * count) / static_cast<float>(size);
      float f = s - std::floor(s);
      float edge = static_cast<float>(count) / static_cast<float>(size);
      // The weight crosses one half at f = 0.25 and 0.75, so each colour fills half a period. With
      // count 4 and size 64, edge is 0.0625: f = 0.5 gives -3.5, clamped to 0 (colour a), and f =
      // 0 gives 4.5, clamped to 1 (colour b).
      float m = std::clamp((std::fabs(f - 0.5f) - 0.25f) / edge + 0.5f, 0.0f, 1.0f);
      t->SetPixel(x, y, Color::Lerp(a, b, m));
    }
  t->MarkChanged();
  return t;
}

std::shared_ptr<Texture> Texture::Checker(Color a, Color b, int count, int size) {
  auto t = std::make_shared<Texture>(size, size);
  count = std::max(1, count);
  // Integer division finds the square: with count 8 and size 64, x = 7 is in column 0 and x = 8 in
  // column 1. An odd sum of column and row takes b.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, ((x * count / size + y * count / size) & 1) ? b : a);
  t->smooth = false;
  t->MarkChanged();
  return t;
}

std::shared_ptr<Texture> Texture::SoftDisc(int size, float hardness) {
  auto t = std::make_shared<Texture>(size, size);
  // Staying below 1 keeps the division by (1 - hardness) away from zero.
  hardness = std::clamp(hardness, 0.0f, 0.99f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Full inside the hardness radius and zero from the rim outwards: with hardness 0.3, r =
      // 0.65 gives 0.5.
      float a = 1 - std::clamp((r - hardness) / (1 - hardness), 0.0f, 1.0f);
      t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
    }
  t->repeat = false;
  t->MarkChanged();
  return t;
}

std::shared_ptr<Texture> Texture::Clouds(int width, int height, uint32_t seed, float cover) {
  auto t = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(width), v = static_cast<float>(y) / static_cast<float>(height);
      // The base lattice is 8 × 2 cells, coarser in height than in width.
      float n = Fractal(u, v, 8, 2, seed, 5);
      // Puffy: a soft threshold of the noise; the lowest rows (near the horizon) thin out so the
      // band fades into the haze instead of ending at a line.
      float a = std::clamp((n - (1 - cover)) * 5.0f, 0.0f, 1.0f) * std::clamp(v * 6.0f, 0.0f, 1.0f);
      float shade = 0.82f + 0.18f * std::clamp((n - 0.45f) * 3, 0.0f, 1.0f);
      t->SetPixel(x, y, Color(shade, shade, std::min(1.0f, shade + 0.04f), a));
    }
  t->MarkChanged();
  return t;
}

std::shared_ptr<Texture> Texture::Ripples(Color deep, Color light, int size, uint32_t seed) {
  auto t = std::make_shared<Texture>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(size), v = static_cast<float>(y) / static_cast<float>(size);
      float n = Fractal(u, v, 4, 4, seed, 3);
      // Over the full width u * 2 adds two whole turns of the sine, so the left and right edges
      // still meet. The noise bends the bands.
      float band = 0.5f + 0.5f * std::sin((n * 6 + u * 2) * 2 * mathf::kPi);
      // Only the crests turn light: the blend starts at band 0.75 and is complete at 0.95.
      float m = std::clamp((band - 0.75f) * 5, 0.0f, 1.0f);
      t->SetPixel(x, y, Color::Lerp(deep, light, m));
    }
  t->MarkChanged();
  return t;
}

std::vector<uint8_t> HalfSizePixels(const std::vector<uint8_t>& rgba, int& width, int& height) {
  const int w = width, h = height;
  const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
  std::vector<uint8_t> out(static_cast<size_t>(nw * nh) * 4);
  // New texel i covers source texels [first, last) along one side: two, three at an odd far edge.
  auto first = [](int i, int size) { return size == 1 ? 0 : i * 2; };
  // For a width of 5 the new width is 2: texel 0 averages columns 0 and 1, texel 1 averages
  // columns 2 to 4.
  auto last = [](int i, int n, int size) { return size == 1 ? 1 : (i == n - 1 ? size : i * 2 + 2); };
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      const int x0 = first(x, w), x1 = last(x, nw, w), y0 = first(y, h), y1 = last(y, nh, h);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = &rgba[static_cast<size_t>(sy * w + sx) * 4];
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const unsigned n = static_cast<unsigned>((x1 - x0) * (y1 - y0));
      uint8_t* q = &out[static_cast<size_t>(y * nw + x) * 4];
      // Adding n / 2 rounds to nearest: a sum of 10 over 4 texels gives 3, where plain division
      // would give 2.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  width = nw;
  height = nh;
  return out;
}

}  // namespace mz
