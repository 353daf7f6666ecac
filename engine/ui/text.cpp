/*
 * Lays out a label's string and draws its glyphs as textured quads. The work passes through three
 * stored stages: shaped text in shaper_, placed glyphs in result_ and atlas quads in quads_. Each
 * new layout raises layoutVersion_, which tells Draw that its quads are out of date. The canvas
 * scale matters only from the quads on, so the layout itself stays in canvas units. Size queries
 * through ContentSize use the shaper alone and leave result_ as it is.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/glyph_atlas.h"

namespace mz {

void Text::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v("text", text);
  v("fontSize", fontSize);
  v("lineSpacing", lineSpacing);
  v("alignment", alignment);
  v("horizontalOverflow", horizontalOverflow);
  v("verticalOverflow", verticalOverflow);
  v("supportRichText", supportRichText);
  v("resizeTextForBestFit", resizeTextForBestFit);
  v("resizeTextMinSize", resizeTextMinSize);
  v("resizeTextMaxSize", resizeTextMaxSize);
}

const Font* Text::UsedFont() { return font ? font.get() : Font::Default().get(); }

void Text::EnsureLayout(Vector2 extent) {
  uint64_t before = shaper_.version();
  shaper_.SetText(text, UsedFont(), supportRichText);
  TextSettings s;
  // At least 1, because Draw later divides by the size of the layout.
  s.fontSize = static_cast<float>(std::max(1, fontSize));
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  s.extent = extent;
  if (laid_ && before == shaper_.version() && s == settings_) return;
  settings_ = s;
  result_ = shaper_.Layout(s);
  laid_ = true;
  ++layoutVersion_;
}

const TextLayoutResult& Text::layout() {
  RectTransform* rt = rectTransform();
  EnsureLayout(rt ? rt->rect().size() : Vector2{});
  return result_;
}

// crossSize counts only for the height, as the width to wrap at; a width of 0 tells
// PreferredHeight not to wrap. Results are rounded up to whole units so that a box of that size
// still holds the text.
bool Text::ContentSize(int axis, float crossSize, float& preferred) {
  shaper_.SetText(text, UsedFont(), supportRichText);
  float size = static_cast<float>(std::max(1, fontSize));
  if (axis == 0) {
    preferred = std::ceil(shaper_.PreferredWidth(size));
  } else {
    float width = horizontalOverflow == HorizontalWrapMode::kWrap ? crossSize : 0;
    preferred = std::ceil(shaper_.PreferredHeight(size, width, lineSpacing));
  }
  return true;
}

float Text::preferredWidth() {
  float w = 0;
  ContentSize(0, -1, w);
  return w;
}

float Text::preferredHeight() {
  float h = 0;
  RectTransform* rt = rectTransform();
  ContentSize(1, rt ? rt->rect().width : 0, h);
  return h;
}

void Text::Draw(UiDrawContext& ctx) {
  EnsureLayout(ctx.rect.size());
  if (result_.glyphs.empty()) return;
  GlyphAtlas& atlas = GlyphAtlas::Get();
  // Rasterise at the size the glyphs cover on screen before any transform scale, so a popping
  // dialog reuses its glyphs instead of filling the atlas with every step of the animation.
  int px = std::max(1, static_cast<int>(std::lround(result_.fontSize * ctx.canvasScale)));
  // The label's position is not part of this test: quads are stored relative to the rect's
  // top-left, so a label that only moves keeps them.
  if (px != quadsPixelSize_ || atlas.generation() != quadsGeneration_ || layoutVersion_ != quadsLayoutVersion_) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      uint32_t gen = atlas.generation();
      quads_.clear();
      // With font size 24 and a canvas scale of 2, px is 48 and k is 2, so a glyph 30 texels wide
      // covers 15 units.
      float k = px / result_.fontSize;  // atlas texels per own unit
      const float inv = 1.0f / GlyphAtlas::kPageSize;
      for (const LaidGlyph& g : result_.glyphs) {
        const AtlasGlyph& a = atlas.Find(g.face, g.glyph, px);
        // Leaving out a glyph does not shift the others, since their positions come from the
        // layout and not from a running pen.
        if (a.page < 0) continue;
        // The atlas gives the glyph's left and top edges from its origin on the baseline. With y
        // pointing up, the top is y1 and the height is subtracted to get y0.
        float x0 = g.x + a.left / k, y1 = g.y + a.top / k;
        quads_.push_back({x0, y1 - a.h / k, x0 + a.w / k, y1, a.x * inv, a.y * inv, (a.x + a.w) * inv,
                          (a.y + a.h) * inv, g.cluster, static_cast<uint16_t>(a.page)});
      }
      if (gen == atlas.generation()) break;  // the atlas started over midway: place them again
    }
    quadsPixelSize_ = px;
    quadsGeneration_ = atlas.generation();
    quadsLayoutVersion_ = layoutVersion_;
  }

  const Affine2& m = ctx.toScreen;
  // Unrotated and unscaled: put each glyph on whole pixels, so it maps texel to pixel, crisp.
  bool snap = m.IsAxisAligned() && std::fabs(m.a - ctx.canvasScale) < 1e-3f && std::fabs(m.d - ctx.canvasScale) < 1e-3f;
  Vector2 origin{ctx.rect.x + ctx.offset.x, ctx.rect.yMax() + ctx.offset.y};
  const RichText& rich = shaper_.richText();
  bool plain = rich.palette.empty();
  uint32_t plainColor = ctx.VertexColor(color);
  int page = -1;
  for (const GlyphQuad& q : quads_) {
    Vector2 p0 = m.Apply({origin.x + q.x0, origin.y + q.y0});
    Vector2 p2 = m.Apply({origin.x + q.x1, origin.y + q.y1});
    Vector2 p1, p3;
    if (snap) {
      // One shift moves the whole quad. Rounding each corner by itself could change its size by a
      // pixel and blur the glyph.
      float dx = std::round(p0.x) - p0.x, dy = std::round(p2.y) - p2.y;
      p0 = {p0.x + dx, p0.y + dy};
      p2 = {p2.x + dx, p2.y + dy};
      p1 = {p2.x, p0.y};
      p3 = {p0.x, p2.y};
    } else {
      p1 = m.Apply({origin.x + q.x1, origin.y + q.y0});
      p3 = m.Apply({origin.x + q.x0, origin.y + q.y1});
    }
    // Only for snapped quads, because p0 and p2 bound the glyph only when the text is not rotated.
    if (snap && ctx.list.Culled(Rect::MinMax(p0.x, p0.y, p2.x, p2.y))) continue;
    // The texture is set again only when the page changes. Quads keep their layout order, so text
    // spread over two pages may switch more than once.
    if (q.page != page) {
      page = q.page;
      ctx.list.SetTexture({atlas.page(page)}, UiTexMode::kCoverage);
    }
    // Without colour tags one colour serves the whole label, which saves a lookup for each glyph.
    uint32_t rgba = plain ? plainColor : ctx.VertexColor(rich.ColorAt(q.cluster, color));
    Vector2 pts[4] = {p0, p1, p2, p3};
    // v is flipped against y: atlas rows run downwards, so the bottom corners p0 and p1 take v1.
    Vector2 uv[4] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    ctx.list.AddQuad(pts, uv, rgba);
  }
}

}  // namespace mz
