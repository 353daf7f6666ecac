#pragma once
// Pixels for world materials. The CPU copy is the truth; the device uploads it again whenever
// `version()` moved. Row 0 is the bottom of the picture (v = 0), as the GL samples it. Textures are
// made in code: stripes for barriers, soft discs for shadows and particles, ripples for water,
// clouds for the sky.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"

namespace mz {

class Texture {
 public:
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// RGBA8, width × height × 4 bytes, bottom row first.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  /// Call after writing pixels.
  void MarkChanged() { ++version_; }

  bool smooth = true;  // bilinear (and mipmapped) filtering; false: nearest texels
  bool repeat = true;  // wrap around; false: clamp to the edge

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  static std::vector<uint64_t> TakeReleasedIds();

  // ---- made in code ---------------------------------------------------------------------------
  /// One opaque white texel: the texture of materials that have none.
  static std::shared_ptr<Texture> White();
  /// Diagonal stripes of two colours, `count` across (barriers, warning tape).
  static std::shared_ptr<Texture> Stripes(Color a, Color b, int count = 4, int size = 64);
  /// A checker of two colours (roads, tiles), `count` squares a side.
  static std::shared_ptr<Texture> Checker(Color a, Color b, int count = 8, int size = 64);
  /// A white disc whose alpha falls off smoothly to the rim (shadows, particles).
  static std::shared_ptr<Texture> SoftDisc(int size = 64, float hardness = 0.3f);
  /// Tileable white clouds in the alpha channel, seamless left to right (the sky's map).
  static std::shared_ptr<Texture> Clouds(int width = 256, int height = 64, uint32_t seed = 7, float cover = 0.5f);
  /// Tileable ripples of two colours (water).
  static std::shared_ptr<Texture> Ripples(Color deep, Color light, int size = 64, uint32_t seed = 3);

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

/// The next level of a mipmap chain: RGBA8 pixels of `width` × `height` averaged in 2 × 2 blocks
/// (a size of 1 stays 1; an odd size drops its last row or column into the block before it, so
/// every texel counts). The new size comes back through `width` and `height`.
std::vector<uint8_t> HalfSizePixels(const std::vector<uint8_t>& rgba, int& width, int& height);

}  // namespace mz
