// Shaping and direction with the system fonts: Arabic joins and reads right to left with its
// digits left to right, each CJK language gets its own regional face, Vietnamese marks compose or
// stack.
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/internal/font_backend.h"
#include "engine/ui/text_layout.h"

namespace mz {
namespace {

TextLayoutResult LayOut(const std::string& text, const Font& font, float width = 0) {
  TextLayout t;
  t.SetText(text, &font);
  TextSettings s;
  s.fontSize = 32;
  s.extent = {width > 0 ? width : 10000, 1000};
  s.horizontalOverflow = width > 0 ? HorizontalWrapMode::kWrap : HorizontalWrapMode::kOverflow;
  return t.Layout(s);
}

/// The glyph HarfBuzz picks for one Arabic letter in a given joining context, made with joiners.
uint32_t FormOf(FontFace* face, char32_t letter, bool joinBefore, bool joinAfter) {
  std::u32string s;
  if (joinBefore) s += U'\u200D';
  s += letter;
  if (joinAfter) s += U'\u200D';
  hb_buffer_t* b = hb_buffer_create();
  hb_buffer_add_utf32(b, reinterpret_cast<const uint32_t*>(s.data()), static_cast<int>(s.size()), 0, -1);
  hb_buffer_guess_segment_properties(b);
  hb_shape(face->backend().hb, b, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
  uint32_t g = 0;
  for (unsigned i = 0; i < n; ++i)
    if (info[i].cluster == (joinBefore ? 1u : 0u)) g = info[i].codepoint;
  hb_buffer_destroy(b);
  return g;
}

const LaidGlyph* GlyphOfCluster(const TextLayoutResult& r, uint32_t cluster) {
  for (auto& g : r.glyphs)
    if (g.cluster == cluster) return &g;
  return nullptr;
}

TEST(TextShaping, ArabicJoinsReadsRightToLeftAndKeepsDigitsLeftToRight) {
  auto font = Font::ForLanguage("SA", FontRole::kB);
  ASSERT_NE(font->primary(), nullptr);
  // "You scored 250 points": سجلت (0-3) space (4) 250 (5-7) space (8) نقطة (9-12).
  const std::string text = "سجلت 250 نقطة";
  TextLayoutResult r = LayOut(text, *font);
  ASSERT_EQ(r.lines.size(), 1u);

  // Joining forms: each letter takes the form its neighbours call for, as HarfBuzz gives it alone.
  FontFace* ar = font->primary();
  struct Form {
    uint32_t cluster;
    char32_t letter;
    bool before, after;
  };
  const Form forms[] = {
      {0, U'س', false, true}, {1, U'ج', true, true}, {2, U'ل', true, true}, {3, U'ت', true, false},
      {9, U'ن', false, true}, {10, U'ق', true, true}, {11, U'ط', true, true}, {12, U'ة', true, false},
  };
  for (const auto& f : forms) {
    const LaidGlyph* g = GlyphOfCluster(r, f.cluster);
    ASSERT_NE(g, nullptr) << f.cluster;
    EXPECT_EQ(g->face, ar);
    EXPECT_EQ(g->glyph, FormOf(ar, f.letter, f.before, f.after)) << "cluster " << f.cluster;
  }
  EXPECT_NE(FormOf(ar, U'س', false, true), FormOf(ar, U'س', false, false)) << "initial and isolated differ";

  // Reading order: the first word is rightmost, letters within a word run right to left, and the
  // digits between the words run left to right.
  auto x = [&](uint32_t c) { return GlyphOfCluster(r, c)->x; };
  EXPECT_GT(x(0), x(3));
  EXPECT_GT(x(9), x(12));
  EXPECT_LT(x(5), x(6));
  EXPECT_LT(x(6), x(7));
  EXPECT_GT(x(3), x(7)) << "first word right of the number";
  EXPECT_GT(x(5), x(9)) << "number right of the last word";
  // The glyph sequence as laid left to right: last word, number, first word.
  std::vector<uint32_t> order;
  for (auto& g : r.glyphs) order.push_back(g.cluster);
  EXPECT_EQ(order.front(), 12u);
  EXPECT_EQ(order.back(), 0u);
}

TEST(TextShaping, EachCjkLanguageUsesItsOwnFace) {
  struct Sample {
    const char* code;
    const char* text;
    int face;
  };
  const Sample samples[] = {{"JP", "日本語", Font::Files::kCjkJapanese},
                            {"KR", "한국어", Font::Files::kCjkKorean},
                            {"CN", "中文", Font::Files::kCjkSimplifiedChinese}};
  for (const auto& s : samples) {
    auto font = Font::ForLanguage(s.code, FontRole::kA);
    TextLayoutResult r = LayOut(s.text, *font);
    ASSERT_FALSE(r.glyphs.empty()) << s.code;
    for (auto& g : r.glyphs) {
      EXPECT_NE(g.glyph, 0u) << s.code;
      EXPECT_EQ(g.face->index(), s.face) << s.code;
      EXPECT_NE(g.face->path().find("NotoSansCJK"), std::string::npos) << s.code;
    }
  }
  // A shared ideograph takes its regional shape: 骨 is drawn differently in Japan and China.
  auto jp = LayOut("骨", *Font::ForLanguage("JP", FontRole::kB));
  auto cn = LayOut("骨", *Font::ForLanguage("CN", FontRole::kB));
  ASSERT_EQ(jp.glyphs.size(), 1u);
  ASSERT_EQ(cn.glyphs.size(), 1u);
  EXPECT_NE(jp.glyphs[0].glyph, cn.glyphs[0].glyph);
  // A Japanese label still shows a Latin word from the Latin face of the chain... or the CJK face's
  // own Latin; either way every glyph is real.
  for (auto& g : LayOut("JP 日本 OK", *Font::ForLanguage("JP", FontRole::kA)).glyphs) EXPECT_NE(g.glyph, 0u);
}

TEST(TextShaping, VietnameseMarksComposeOrStack) {
  auto font = Font::ForLanguage("VN", FontRole::kB);
  // Precomposed and decomposed spellings shape to the same glyphs.
  TextLayoutResult pre = LayOut("Tiếng Việt", *font);
  TextLayoutResult dec = LayOut("Tie\u0302\u0301ng Vie\u0323\u0302t", *font);
  ASSERT_EQ(pre.glyphs.size(), dec.glyphs.size());
  for (size_t i = 0; i < pre.glyphs.size(); ++i) {
    EXPECT_EQ(pre.glyphs[i].glyph, dec.glyphs[i].glyph) << i;
    EXPECT_NE(pre.glyphs[i].glyph, 0u);
    EXPECT_NEAR(pre.glyphs[i].x, dec.glyphs[i].x, 0.01f);
  }
  EXPECT_NE(pre.glyphs[0].face->path().find("NotoSans-Regular"), std::string::npos);
  // With no precomposed letter the two marks sit on the base and on each other, the upper one higher.
  TextLayoutResult stacked = LayOut("q\u0302\u0301", *font);
  ASSERT_EQ(stacked.glyphs.size(), 3u);
  const LaidGlyph &base = stacked.glyphs[0], &m1 = stacked.glyphs[1], &m2 = stacked.glyphs[2];
  EXPECT_GT(m2.y, m1.y) << "the acute stacks above the circumflex";
  EXPECT_GT(m1.x, base.x) << "the circumflex sits over the base, not before it";
}

TEST(TextShaping, FallbackFacesOpenOnlyWhenATextNeedsThem) {
  using F = Font::Files;
  Font font("lazy", {{F::kLatinBold, 0}, {F::kArabicBold, 0}, {F::kCjkBold, F::kCjkJapanese}});
  TextLayoutResult latin = LayOut("Score 250", font);
  ASSERT_FALSE(latin.glyphs.empty());
  EXPECT_TRUE(font.Opened(F::kLatinBold));
  EXPECT_FALSE(font.Opened(F::kArabicBold)) << "no Arabic letter was laid out";
  EXPECT_FALSE(font.Opened(F::kCjkBold, F::kCjkJapanese)) << "no ideograph was laid out";

  TextLayoutResult han = LayOut("Score 日本", font);
  EXPECT_TRUE(font.Opened(F::kCjkBold, F::kCjkJapanese));
  const LaidGlyph* ideograph = GlyphOfCluster(han, 6);
  ASSERT_NE(ideograph, nullptr);
  EXPECT_EQ(ideograph->face->path(), F::kCjkBold);
  EXPECT_EQ(GlyphOfCluster(han, 0)->face, font.primary());
}

}  // namespace
}  // namespace mz
