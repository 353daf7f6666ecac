#pragma once
// Pixels the interface draws from: sprite sheets made in code, glyph atlas pages, downloaded
// pictures. The CPU copy is the truth; the render device keeps a copy under the texture's id and
// takes it again when `version` moved. Row 0 is the top of the picture.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/ui_geometry.h"

namespace mz {

enum class UiTextureFormat { kRgba8, kAlpha8 };

class UiTexture {
 public:
  UiTexture(int width, int height, UiTextureFormat format = UiTextureFormat::kRgba8);
  ~UiTexture();
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  /// A texture from RGBA8 rows, top row first.
  static std::shared_ptr<UiTexture> FromRgba(int width, int height, const uint8_t* rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  UiTextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == UiTextureFormat::kRgba8 ? 4 : 1; }
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// Call after writing pixels; rows [y0, y1) are uploaded again (the whole texture by default).
  void MarkDirty(int y0 = 0, int y1 = -1);
  /// Rows closer than this to a changed span join it: one upload of a few extra rows costs less
  /// than another call.
  static constexpr int kSpanJoinRows = 16;
  /// Bilinear filtering when drawn scaled (true), or nearest texels (false).
  bool smooth = true;

  uint64_t version() const { return version_; }
  int dirtyY0() const { return dirtyY0_; }
  int dirtyY1() const { return dirtyY1_; }
  /// The changed rows as spans, top first, each [first, second); together they lie in
  /// [dirtyY0, dirtyY1).
  const std::vector<std::pair<int, int>>& dirtySpans() const { return dirtySpans_; }

  /// Never reused: the render device keeps its copy under it.
  uint64_t id() const { return id_; }

  // Renderer bookkeeping. `onDevice`: a render device took a copy, so the id goes on the released
  // list when this texture dies. The changed rows are cleared once a device has them.
  bool onDevice = false;
  void ClearDirty() {
    dirtyY0_ = height_;
    dirtyY1_ = 0;
    dirtySpans_.clear();
  }

  /// Ids of textures destroyed since the last call that a device held; the renderer has the device
  /// free its copies.
  static std::vector<uint64_t> TakeReleasedIds();

 private:
  int width_, height_;
  UiTextureFormat format_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
  int dirtyY0_ = 0, dirtyY1_;
  std::vector<std::pair<int, int>> dirtySpans_;
};

/// A rectangle of a texture, with the borders that stay unscaled when it is drawn sliced.
struct Sprite {
  std::shared_ptr<UiTexture> texture;
  Rect rect;               // texels, origin at the top-left of the texture, y down
  Edges border;            // texels kept at their size by sliced drawing
  float pixelsPerUnit = 1;  // texels per canvas unit: 2 draws a 64-texel corner 32 units wide

  static std::shared_ptr<Sprite> Whole(std::shared_ptr<UiTexture> tex, Edges border = {}, float ppu = 1);
};

}  // namespace mz
