#pragma once
// Turns a label's text into positioned glyphs: rich-text colours, paragraphs at line breaks, the
// bidirectional algorithm (Arabic reads right to left, digits inside it left to right), runs by
// script and by fallback face, shaping, wrapping at a width, alignment, and shrink-to-fit.
//
// Shaping happens once per text, in em units, so a new size, width or alignment only re-breaks
// lines. Each line is taken as a slice of its paragraph's shaped runs; lines break at spaces and
// between ideographs, where no joining crosses, so the slice keeps the forms shaping gave.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace mz {

enum class TextAnchor {
  kUpperLeft, kUpperCenter, kUpperRight,
  kMiddleLeft, kMiddleCenter, kMiddleRight,
  kLowerLeft, kLowerCenter, kLowerRight,
};
enum class HorizontalWrapMode { kWrap, kOverflow };
enum class VerticalWrapMode { kTruncate, kOverflow };

struct TextSettings {
  float fontSize = 20;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::kTruncate;
  bool bestFit = false;  // shrink (or grow) between minSize and maxSize to the largest size that fits
  int minSize = 10;
  int maxSize = 40;
  Vector2 extent;  // the label's rect size
  bool operator==(const TextSettings&) const = default;
};

/// A glyph placed relative to the top-left corner of the label's rect (x right, y up).
struct LaidGlyph {
  FontFace* face;
  uint32_t glyph;
  float x, y;        // pen position on the baseline
  uint32_t cluster;  // index in RichText::text of the first character it shows
  uint16_t line;
};

struct LaidLine {
  uint32_t start, end;  // characters of RichText::text, the end excluding trailing spaces
  float x, width;       // placement after alignment
  float baseline;       // y of the baseline from the top (negative)
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;  // in visual order, line by line
  std::vector<LaidLine> lines;
  float fontSize = 0;             // the size used (differs from the setting under best fit)
  Vector2 size;                   // width of the widest line, height of the block of lines
  bool truncated = false;         // lines fell off the bottom
  bool splitWords = false;        // a word wider than the rect had to be cut
};

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  /// Parses and shapes `utf8`; a call with the same text, font and markup flag does nothing.
  void SetText(std::string_view utf8, const Font* font, bool richText = true);
  const RichText& richText() const { return rich_; }
  /// Bumped whenever SetText shaped anew.
  uint64_t version() const { return version_; }

  /// Places the glyphs for these settings.
  TextLayoutResult Layout(const TextSettings& s) const;
  /// Width of the widest paragraph without wrapping, at `size`.
  float PreferredWidth(float size) const;
  /// Height of the block when wrapped at `width` (no wrapping when width <= 0).
  float PreferredHeight(float size, float width, float lineSpacing = 1) const;

  struct Paragraph;

 private:
  struct Broken;
  Broken Break(float size, float width, bool wrap) const;

  std::string source_;
  uint32_t fontId_ = 0;
  bool rich_flag_ = true;
  bool prepared_ = false;
  uint64_t version_ = 0;
  const Font* font_ = nullptr;
  RichText rich_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace mz
