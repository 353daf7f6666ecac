#pragma once
// The geometry of one frame of interface, in window pixels, ready for the renderer: triangles with
// texture coordinates, a colour and a clip rect per vertex. Up to kSlots textures share one draw
// call, and clip rects travel with the vertices, so masks never split a batch; a batch ends only
// when a ninth texture is needed.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_texture.h"

namespace mz {

/// A texture to sample: one of ours, or a GL texture name someone else owns (a render target).
struct UiTextureRef {
  UiTexture* texture = nullptr;
  uint32_t external = 0;
  bool operator==(const UiTextureRef&) const = default;
};

/// How the fragment uses the texel: as colour, or its first channel as coverage (glyphs).
enum class UiTexMode : uint8_t { kColor = 0, kCoverage = 1 };

struct UiVertex {
  float x, y;       // window pixels, origin bottom-left
  float u, v;       // texture coordinates, v = 0 at the first row uploaded
  uint32_t rgba;    // straight alpha, R in the lowest byte
  float clip[4];    // x0, y0, x1, y1 in window pixels; fragments outside are dropped
  uint8_t slot;     // texture unit within the batch
  uint8_t mode;     // UiTexMode
  uint8_t pad[2];
};

struct UiBatch {
  static constexpr int kSlots = 8;
  uint32_t indexStart = 0, indexCount = 0;
  std::array<UiTextureRef, kSlots> textures{};
  int textureCount = 0;
};

class UiDrawList {
 public:
  void Clear();

  /// Picks the texture and mode for the vertices that follow.
  void SetTexture(UiTextureRef tex, UiTexMode mode = UiTexMode::kColor);
  /// The clip rect for the vertices that follow (window pixels); an empty rect hides them.
  void SetClip(const Rect& clip) { clip_ = clip; }
  const Rect& clip() const { return clip_; }
  /// True when `bounds` (window pixels) lies wholly outside the current clip.
  bool Culled(const Rect& bounds) const {
    return bounds.xMax() <= clip_.xMin() || bounds.xMin() >= clip_.xMax() || bounds.yMax() <= clip_.yMin() ||
           bounds.yMin() >= clip_.yMax();
  }

  uint32_t AddVertex(Vector2 p, Vector2 uv, uint32_t rgba);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  /// Four corners in order around the quad.
  void AddQuad(const Vector2 p[4], const Vector2 uv[4], uint32_t rgba);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }

  static uint32_t Pack(Color c);
  /// The shared opaque white texture plain colour quads sample.
  static UiTexture* WhiteTexture();

 private:
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiBatch> batches_;
  Rect clip_{-1e9f, -1e9f, 2e9f, 2e9f};
  uint8_t slot_ = 0;
  uint8_t mode_ = 0;
};

}  // namespace mz
