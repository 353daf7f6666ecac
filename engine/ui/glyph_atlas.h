#pragma once
// Rasterised glyphs packed into alpha pages, filled on demand as labels ask for them. One atlas per
// process; pages are added as they fill, and when the page budget is spent the atlas starts over
// (a new generation) so every label lays its glyphs again from a clean set.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/font_face.h"
#include "engine/ui/ui_texture.h"

namespace mz {

struct AtlasGlyph {
  int page = -1;            // -1: nothing to draw (a space, or a glyph the face lacks)
  int x = 0, y = 0, w = 0, h = 0;  // texels in the page, y down
  int left = 0, top = 0;    // bitmap offset from the pen position, pixels (top: up from the baseline)
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 8;

  static GlyphAtlas& Get();

  /// The glyph at a size in whole pixels, rasterised and packed on first use.
  const AtlasGlyph& Find(FontFace* face, uint32_t glyph, int pixelSize);
  UiTexture* page(int i) const { return pages_[static_cast<size_t>(i)].get(); }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  /// Bumped whenever the atlas starts over; cached glyph placements from before are void.
  uint32_t generation() const { return generation_; }
  size_t glyphCount() const { return glyphs_.size(); }
  /// Drops every page (tests; a device whose context was lost). Pages already handed out this
  /// frame stay alive until ReleaseRetired, so a frame being built never samples a freed page.
  void Clear();
  /// Frees pages dropped by Clear; called before a frame's drawing starts.
  void ReleaseRetired() { retired_.clear(); }

 private:
  GlyphAtlas() = default;
  bool Pack(int w, int h, int& page, int& x, int& y);

  struct Shelf {
    int y, height, x;
  };
  std::vector<std::unique_ptr<UiTexture>> pages_;
  std::vector<std::unique_ptr<UiTexture>> retired_;
  std::vector<std::vector<Shelf>> shelves_;  // per page
  std::vector<int> pageBottom_;              // per page: first free row below the shelves
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  uint32_t generation_ = 1;
};

}  // namespace mz
