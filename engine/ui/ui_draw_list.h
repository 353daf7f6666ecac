#pragma once
// The geometry of one frame of interface, in window pixels, ready for the renderer: triangles with
// texture coordinates, a colour and a clip rect per vertex (UiVertex, of the render device's
// contract). Up to kSlots textures share one draw call, and clip rects travel with the vertices,
// so masks never split a batch; a batch ends only when a ninth texture is needed.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_texture.h"

namespace mz {

/// A texture to sample: one of ours, or a texture the render device made and names natively (a
/// render target's colour, RenderTexture::nativeTexture()).
struct UiTextureRef {
  UiTexture* texture = nullptr;
  uint32_t external = 0;
  bool operator==(const UiTextureRef&) const = default;
};

struct UiBatch {
  static constexpr int kSlots = UiDrawBatch::kSlots;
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
