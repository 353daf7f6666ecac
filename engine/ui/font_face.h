#pragma once
// One face of one font file (a .ttf, or one face of a .ttc collection), loaded once per process and
// shared by every Font whose fallback chain names it. Shaping and rasterising go through it; the
// library types stay inside the .cpp files.
#include <cstdint>
#include <memory>
#include <string>

namespace mz {

namespace font_detail {
struct FaceBackend;
}

class FontFace {
 public:
  /// The face at `index` of the file at `path`, shared with earlier loads; null when the file is
  /// missing or not a font (the caller falls back to the next face).
  static std::shared_ptr<FontFace> Load(const std::string& path, int index = 0);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  /// Process-unique, never reused; keys the glyph atlas.
  uint32_t id() const { return id_; }
  const std::string& path() const { return path_; }
  int index() const { return index_; }
  const std::string& familyName() const { return family_; }

  // Metrics in font units; scale by size / unitsPerEm. The ascender and descender are those of the
  // line box (capped, see Load), not the tallest ink.
  int unitsPerEm() const { return upem_; }
  float ascender() const { return ascender_; }    // above the baseline, positive
  float descender() const { return descender_; }  // below the baseline, positive
  float lineGap() const { return lineGap_; }

  /// The glyph for a code point, 0 when the face lacks it.
  uint32_t GlyphIndex(char32_t cp) const;
  bool Has(char32_t cp) const { return GlyphIndex(cp) != 0; }

  font_detail::FaceBackend& backend() const { return *backend_; }

 private:
  FontFace() = default;
  uint32_t id_ = 0;
  std::string path_;
  int index_ = 0;
  std::string family_;
  int upem_ = 1000;
  float ascender_ = 800, descender_ = 200, lineGap_ = 0;
  std::unique_ptr<font_detail::FaceBackend> backend_;
};

}  // namespace mz
