#pragma once
// A label: its text (with rich-text colour tags and line breaks), font, size, colour, alignment,
// line spacing, wrapping or overflow, and optional shrink-to-fit. The layout is cached and made
// again only when one of its inputs changes, so a page of unchanged labels costs only its quads.
#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace mz {

class Text : public Graphic {
  MZ_COMPONENT(Text)
 public:
  std::string text;
  std::shared_ptr<Font> font;  // none: Font::Default()
  int fontSize = 24;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::kTruncate;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  Text() { raycastTarget = false; }  // labels rarely take presses; their button does

  void Visit(FieldVisitor& v) override;
  void Draw(UiDrawContext& ctx) override;
  bool ContentSize(int axis, float crossSize, float& preferred) override;

  /// Sets text and font together, as a language switch does.
  void Set(std::string value, std::shared_ptr<Font> f) {
    text = std::move(value);
    font = std::move(f);
  }
  /// The layout for the rect of the last layout pass (made now if an input changed).
  const TextLayoutResult& layout();
  /// Width and height of the laid text at the current size, wrapped at the current width.
  float preferredWidth();
  float preferredHeight();

 private:
  const Font* UsedFont();
  void EnsureLayout(Vector2 extent);
  struct GlyphQuad {
    float x0, y0, x1, y1;  // own space, relative to the rect's top-left
    float u0, v0, u1, v1;
    uint32_t cluster;
    uint16_t page;
  };

  TextLayout shaper_;
  TextSettings settings_;
  bool laid_ = false;
  TextLayoutResult result_;
  // Glyph quads for one raster size and atlas generation.
  std::vector<GlyphQuad> quads_;
  int quadsPixelSize_ = -1;
  uint32_t quadsGeneration_ = 0;
  uint64_t quadsLayoutVersion_ = 0;
  uint64_t layoutVersion_ = 0;
};

}  // namespace mz
