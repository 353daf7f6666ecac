/*
 * Rasterises glyphs with FreeType on first request and packs them into alpha pages. Find looks in
 * the cache, renders on a miss, asks Pack for a spot and copies the bitmap there. Pack fills each
 * page with horizontal shelves, and when no page has room Find clears the atlas and packs again.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/internal/font_backend.h"

namespace mz {

namespace {
constexpr int kPad = 1;  // a clear texel around each glyph so bilinear sampling never bleeds
// The glyph takes the low 32 bits, the size the next 12 and the face id the top 20. Clamping the
// size to 4095 keeps it out of the face bits, and face ids must stay below 2^20 for keys to remain
// distinct.
uint64_t Key(uint32_t face, uint32_t glyph, int px) {
  return (static_cast<uint64_t>(face) << 44) ^ (static_cast<uint64_t>(std::clamp(px, 0, 4095)) << 32) ^ glyph;
}
}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

// This empties the glyph map, so references returned by Find dangle afterwards. Find may itself
// call it, so copy a result before asking for the next glyph.
void GlyphAtlas::Clear() {
  for (auto& p : pages_) retired_.push_back(std::move(p));
  pages_.clear();
  shelves_.clear();
  pageBottom_.clear();
  glyphs_.clear();
  ++generation_;
}

bool GlyphAtlas::Pack(int w, int h, int& page, int& x, int& y) {
  // This check also ends the recursion below: whatever passes it fits on an empty page.
  if (w > kPageSize || h > kPageSize) return false;
  for (size_t p = 0; p < pages_.size(); ++p) {
    // Best shelf: the lowest one that takes the height without wasting more than a third of it.
    Shelf* best = nullptr;
    // A box 20 high accepts shelves from 20 to 20 + 6 + 2 = 28, and the lowest of those wins.
    for (auto& s : shelves_[p])
      if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= kPageSize && (!best || s.height < best->height))
        best = &s;
    // A new shelf is exactly as high as the box that opens it, and its height stays fixed.
    if (!best && pageBottom_[p] + h <= kPageSize) {
      shelves_[p].push_back({pageBottom_[p], h, 0});
      pageBottom_[p] += h;
      best = &shelves_[p].back();
    }
    if (best) {
      page = static_cast<int>(p);
      x = best->x;
      y = best->y;
      best->x += w;
      return true;
    }
  }
  if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
  pages_.push_back(std::make_unique<UiTexture>(kPageSize, kPageSize, UiTextureFormat::kAlpha8));
  shelves_.emplace_back();
  pageBottom_.push_back(0);
  return Pack(w, h, page, x, y);
}

const AtlasGlyph& GlyphAtlas::Find(FontFace* face, uint32_t glyph, int px) {
  static const AtlasGlyph kNone;
  if (!face || px <= 0) return kNone;
  uint64_t key = Key(face->id(), glyph, px);
  // Empty results are cached too, so a space or a glyph that failed to load is not rendered again.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  AtlasGlyph out;
  auto& be = face->backend();
  // The pixel size is state on the shared face, so it is set again only when the last request used
  // another size.
  if (be.ftPixelSize != px) {
    FT_Set_Pixel_Sizes(be.ft, 0, static_cast<FT_UInt>(px));
    be.ftPixelSize = px;
  }
  if (FT_Load_Glyph(be.ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) == 0) {
    FT_GlyphSlot slot = be.ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      int page = 0, x = 0, y = 0;
      if (!Pack(w + 2 * kPad, h + 2 * kPad, page, x, y)) {
        // Out of room: start over. Labels notice the new generation and ask again.
        Clear();
        Pack(w + 2 * kPad, h + 2 * kPad, page, x, y);
      }
      UiTexture* tex = pages_[static_cast<size_t>(page)].get();
      uint8_t* dst = tex->pixels().data();
      // Source rows are stepped by the bitmap's pitch, which can differ from its width; the page's
      // rows are kPageSize bytes apart.
      for (int row = 0; row < h; ++row)
        std::memcpy(dst + static_cast<size_t>(y + kPad + row) * kPageSize + x + kPad,
                    bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, static_cast<size_t>(w));
      tex->MarkDirty(y, y + h + 2 * kPad);
      // The stored corner skips the padding, so quads cover only the glyph's own texels.
      out = {page, x + kPad, y + kPad, w, h, slot->bitmap_left, slot->bitmap_top};
    }
  }
  return glyphs_.emplace(key, out).first->second;
}

}  // namespace mz
