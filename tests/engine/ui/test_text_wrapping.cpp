// Line breaking, alignment, truncation and shrink-to-fit, with widths measured from the font
// itself so the cases hold whatever the font's exact advances are.
#include <gtest/gtest.h>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

namespace mz {
namespace {

// Lays out short strings with TextLayout at a common size and checks where lines break, where they
// stand and when text is cut or shrunk. The path is the same in each case: SetText takes the
// string and font, TextSettings gives the rect and the rules, and Layout returns the lines with
// their offsets, widths and flags. Wrapping widths are measured with the font under test, so a
// break is expected between words or characters, not at a fixed number of pixels.
constexpr float kSize = 20;

float WidthOf(const std::string& s, const Font& f) {
  TextLayout t;
  t.SetText(s, &f);
  return t.PreferredWidth(kSize);
}

// A line holds only offsets, with end exclusive, so its text is cut from the rich text of the
// layout. Pass the layout that made the result, before its text is set again. A blank line has
// start equal to end and gives an empty string.
std::vector<std::u32string> Lines(const TextLayout& t, const TextLayoutResult& r) {
  std::vector<std::u32string> out;
  for (auto& l : r.lines) out.push_back(t.richText().text.substr(l.start, l.end - l.start));
  return out;
}

TEST(TextWrapping, BreaksAtTheGivenWidths) {
  auto latin = Font::ForLanguage("EN", FontRole::kB);
  auto jp = Font::ForLanguage("JP", FontRole::kB);
  struct Case {
    const char* name;
    const Font* font;
    std::string text;
    float width;  // computed from the font below
    std::vector<std::u32string> lines;
    bool split;
  };
  // The extra unit is slack for rounding: the two words surely fit, while a third word needs far
  // more than one unit.
  const float twoWords = WidthOf("one two", *latin) + 1;
  const float threeKanji = WidthOf("日本語", *jp) + 1;
  const Case cases[] = {
      {"fits on one line", latin.get(), "one two three", 10000, {U"one two three"}, false},
      {"breaks at the last space that fits", latin.get(), "one two three", twoWords, {U"one two", U"three"}, false},
      {"spaces at the break are not counted", latin.get(), "one two     three", twoWords, {U"one two", U"three"}, false},
      {"explicit line breaks always break", latin.get(), "one\ntwo", 10000, {U"one", U"two"}, false},
      {"blank line kept", latin.get(), "a\n\nb", 10000, {U"a", U"", U"b"}, false},
      {"a word wider than the rect is cut", latin.get(), "abcdefghijklmnopqrstuvwxyz", twoWords,
       {}, true},
      {"ideographs break between characters", jp.get(), "日本語日本語日本", threeKanji,
       {U"日本語", U"日本語", U"日本"}, false},
      {"no line starts with a closing mark", jp.get(), "日本語。日本", threeKanji, {U"日本", U"語。日", U"本"}, false},
  };
  for (const auto& c : cases) {
    TextLayout t;
    t.SetText(c.text, c.font);
    TextSettings s;
    s.fontSize = kSize;
    s.extent = {c.width, 10000};
    s.verticalOverflow = VerticalWrapMode::kOverflow;
    TextLayoutResult r = t.Layout(s);
    EXPECT_EQ(r.splitWords, c.split) << c.name;
    // The cut word lists no lines, because where it is cut depends on the font's advances. The
    // split check below tests it by line count and width instead.
    if (!c.lines.empty()) {
      EXPECT_EQ(Lines(t, r), c.lines) << c.name;
    }
    if (c.split) {
      EXPECT_GT(r.lines.size(), 1u) << c.name;
      for (auto& l : r.lines) EXPECT_LE(l.width, c.width + 0.01f) << c.name;
    }
  }
}

TEST(TextWrapping, AlignmentPlacesLinesAndBlocks) {
  auto f = Font::ForLanguage("EN", FontRole::kA);
  TextLayout t;
  t.SetText("wide line here\nshort", f.get());
  TextSettings s;
  s.fontSize = kSize;
  s.extent = {400, 200};
  s.alignment = TextAnchor::kMiddleCenter;
  TextLayoutResult r = t.Layout(s);
  ASSERT_EQ(r.lines.size(), 2u);
  for (auto& l : r.lines) EXPECT_NEAR(l.x, (400 - l.width) / 2, 0.01f);
  // The block sits in the middle: as much room above the first line as below the last.
  float top = -r.lines[0].baseline - f->primary()->ascender() / f->primary()->unitsPerEm() * kSize;
  // Baselines run negative downwards, so the negated baseline less the scaled ascender is the gap
  // above the first line. A block 50 high would leave 75 above it.
  EXPECT_NEAR(top, (200 - r.size.y) / 2, 0.5f);
  s.alignment = TextAnchor::kLowerRight;
  r = t.Layout(s);
  for (auto& l : r.lines) EXPECT_NEAR(l.x + l.width, 400, 0.01f);
}

TEST(TextWrapping, TruncateOverflowAndBestFit) {
  auto f = Font::ForLanguage("EN", FontRole::kB);
  TextLayout t;
  t.SetText("one\ntwo\nthree\nfour\nfive", f.get());
  TextSettings s;
  s.fontSize = kSize;
  // The rect is 58 high, so a third line is dropped as long as lines are between about 20 and 29
  // high.
  s.extent = {300, kSize * 2.9f};  // room for two lines
  TextLayoutResult cut = t.Layout(s);
  EXPECT_TRUE(cut.truncated);
  EXPECT_EQ(cut.lines.size(), 2u);
  s.verticalOverflow = VerticalWrapMode::kOverflow;
  EXPECT_EQ(t.Layout(s).lines.size(), 5u);

  // Shrink to fit: the largest size at which the whole text fits the rect, no word cut.
  TextLayout longText;
  longText.SetText("Send out invitations to your friends. The more friends you invite, the more diamonds you get.", f.get());
  TextSettings b;
  b.extent = {220, 90};
  b.bestFit = true;
  b.minSize = 8;
  b.maxSize = 40;
  TextLayoutResult fit = longText.Layout(b);
  EXPECT_LT(fit.fontSize, 40);
  EXPECT_GE(fit.fontSize, 8);
  EXPECT_FALSE(fit.truncated);
  EXPECT_LE(fit.size.y, 90.01f);
  // Overflow mode keeps every line, so a size that is too large shows up as a height above 90 or
  // as a cut word instead of as missing lines.
  b.fontSize = fit.fontSize + 1;
  b.bestFit = false;
  b.verticalOverflow = VerticalWrapMode::kOverflow;
  TextLayoutResult bigger = longText.Layout(b);
  EXPECT_TRUE(bigger.size.y > 90 || bigger.splitWords) << "one size up no longer fits";
}

}  // namespace
}  // namespace mz
