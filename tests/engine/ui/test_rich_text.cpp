// Colour tags: what is shown and in which colour, including tags a translator got wrong.
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace mz {
namespace {

// A run of neighbouring characters that share one colour index, so a whole parse can be compared
// as a short list.
struct Span {
  std::u32string text;
  int palette;  // -1: the label's own colour
};

// Palette numbers follow the order in which colours open: in the nested case red is 0 and the
// inner green 1, and "c" goes back to 0 rather than taking a new number.
struct Case {
  const char* name;
  const char* source;
  std::vector<Span> spans;  // consecutive runs of one colour index
};

std::vector<Span> SpansOf(const RichText& rt) {
  std::vector<Span> out;
  for (size_t i = 0; i < rt.text.size(); ++i) {
    // colorIndex runs parallel to text, one entry per UTF-32 code point, so a Cyrillic letter
    // counts once despite its two UTF-8 bytes.
    int c = rt.colorIndex[i];
    // Only the last span is compared, so a colour that resumes gets a span of its own: indices 0,
    // 1, 0, -1 give four spans, not three.
    if (out.empty() || out.back().palette != c) out.push_back({U"", c});
    out.back().text.push_back(rt.text[i]);
  }
  return out;
}

TEST(RichText, TagsBecomeColouredSpansAndBadTagsStayText) {
  const Case cases[] = {
      {"plain", "Apply", {{U"Apply", -1}}},
      {"hex colour", "get <color=#00F4FFFF>300</color> diamonds", {{U"get ", -1}, {U"300", 0}, {U" diamonds", -1}}},
      {"named colour across a line break", "Double tap to\nuse <color=lime>HOVERBOARD</color>",
       {{U"Double tap to\nuse ", -1}, {U"HOVERBOARD", 0}}},
      {"nested: the inner wins, the outer resumes", "<color=red>a<color=#00ff00>b</color>c</color>d",
       {{U"a", 0}, {U"b", 1}, {U"c", 0}, {U"d", -1}}},
      {"tag names ignore case", "<COLOR=Green>x</Color>", {{U"x", 0}}},
      {"unknown tag is text", "<b>bold</b>", {{U"<b>bold</b>", -1}}},
      {"unreadable colour is text", "<color=#12345>x</color>", {{U"<color=#12345>x</color>", -1}}},
      {"unknown colour name is text", "<color=blurple>x</color>", {{U"<color=blurple>x</color>", -1}}},
      {"tag without an end is text", "a <color=red b", {{U"a <color=red b", -1}}},
      {"a '<' inside a tag ends it as text", "<color=<color=red>x</color>", {{U"<color=", -1}, {U"x", 0}}},
      {"close with nothing open is text", "x</color>y", {{U"x</color>y", -1}}},
      {"unclosed colour runs to the end", "a<color=red>b", {{U"a", -1}, {U"b", 0}}},
      {"empty value is text", "<color=>x", {{U"<color=>x", -1}}},
      {"utf-8 inside a span", "<color=yellow>Привет</color>", {{U"Привет", 0}}},
  };
  for (const auto& c : cases) {
    RichText rt = RichTextParser::Parse(c.source);
    auto got = SpansOf(rt);
    // The sizes must match before the loop below, which indexes the expected spans by the parsed
    // count. A mismatch ends the whole test, so later cases don't run.
    ASSERT_EQ(got.size(), c.spans.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.spans[i].text) << c.name << " span " << i;
      // This checks the index alone; the actual channel values are covered by ColourValues.
      EXPECT_EQ(got[i].palette, c.spans[i].palette) << c.name << " span " << i;
    }
  }
}

TEST(RichText, ColourValues) {
  struct V {
    const char* text;
    std::optional<Color> want;
  };
  // Eight-bit channels are scaled by 1/255, and a short form doubles each digit, so the 8 in
  // "#0f08" becomes 0x88 = 136. Surrounding quotes are accepted, and "green" is half as bright as
  // "lime".
  const V values[] = {
      {"#FF000080", Color(1, 0, 0, 128 / 255.0f)},
      {"#00ff00", Color(0, 1, 0, 1)},
      {"#f00", Color(1, 0, 0, 1)},
      {"#0f08", Color(0, 1, 0, 136 / 255.0f)},
      {"\"#0000FF\"", Color(0, 0, 1, 1)},
      {"lime", Color(0, 1, 0, 1)},
      {"green", Color(0, 128 / 255.0f, 0, 1)},
      {"#GG0000", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& v : values) {
    auto got = RichTextParser::ParseColor(v.text);
    // Once both sides agree on having a value, skipping the empty results makes it valid to
    // dereference the expected colour too.
    ASSERT_EQ(got.has_value(), v.want.has_value()) << v.text;
    if (!got) continue;
    // One channel step is about 0.0039, so this tolerance still catches a value that is off by
    // one.
    EXPECT_NEAR(got->r, v.want->r, 1e-4f) << v.text;
    EXPECT_NEAR(got->g, v.want->g, 1e-4f) << v.text;
    EXPECT_NEAR(got->b, v.want->b, 1e-4f) << v.text;
    EXPECT_NEAR(got->a, v.want->a, 1e-4f) << v.text;
  }
}

TEST(RichText, MarkupOffAndBrokenUtf8) {
  // With false as the second argument, even a well-formed tag stays in the text and adds no
  // colour.
  RichText off = RichTextParser::Parse("<color=red>x</color>", false);
  EXPECT_EQ(off.text, U"<color=red>x</color>");
  EXPECT_TRUE(off.palette.empty());
  // A stray continuation byte, a truncated sequence and an overlong form each show as U+FFFD.
  RichText bad = RichTextParser::Parse("a\x80" "b\xE2\x82" "c\xC0\xAF");
  // Each bad byte gives its own replacement: one for 80, two for E2 82 and two for C0 AF, while
  // the letters between them survive.
  EXPECT_EQ(bad.text, U"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD");
}

}  // namespace
}  // namespace mz
