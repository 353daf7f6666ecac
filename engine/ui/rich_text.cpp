/*
 * Converts label markup into code points, a palette and one palette index per character. Parse
 * scans the bytes for tags, and each tag it accepts first flushes the plain text before it through
 * the UTF-8 decoder, then changes the stack of open colours. Text of a rejected tag is simply left
 * in the pending run, so it comes out with the next flush. ParseColor decides whether an opening
 * tag is accepted.
 */
#include "engine/ui/rich_text.h"

#include <cctype>

namespace mz {

namespace {

struct NamedColor {
  std::string_view name;
  unsigned rgb;
};
// The names translators use in texts, with the values players know from other games' markup.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00FFFF},     {"black", 0x000000},  {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},     {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},     {"gray", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF},  {"maroon", 0x800000}, {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xFFA500},   {"purple", 0x800080}, {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},     {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void AppendUtf8(std::u32string& out, std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are invalid as well.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // The smallest value each length may encode is in kMin: C0 80 decodes to 0, below 0x80, so it
    // is refused.
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so decoding picks up again at the next valid lead: E2 82
      // followed by 'A' gives two U+FFFD and then the 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
}

}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::string_view v) {
  // Quotes are stripped only as a matching pair; a lone or mixed quote stays and makes the lookup
  // fail.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (v.empty()) return std::nullopt;
  if (v[0] == '#') {
    std::string_view h = v.substr(1);
    // All digits are checked up front because the helpers below use HexDigit's result without
    // testing for -1.
    for (char c : h)
      if (HexDigit(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return (HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.0f; };
    // Times 17 repeats the digit, so the short form matches the long one: 8 becomes 136, which is
    // 0x88.
    auto nib = [&](size_t i) { return HexDigit(h[i]) * 17 / 255.0f; };
    switch (h.size()) {
      case 3: return Color(nib(0), nib(1), nib(2), 1);
      case 4: return Color(nib(0), nib(1), nib(2), nib(3));
      case 6: return Color(byte(0), byte(2), byte(4), 1);
      case 8: return Color(byte(0), byte(2), byte(4), byte(6));
      default: return std::nullopt;
    }
  }
  for (auto& n : kNamed)
    if (EqualsNoCase(n.name, v)) return Color::Hex(n.rgb);
  return std::nullopt;
}

std::u32string RichTextParser::DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  AppendUtf8(out, s);
  return out;
}

RichText RichTextParser::Parse(std::string_view src, bool enabled) {
  RichText rt;
  rt.text.reserve(src.size());
  std::vector<int16_t> stack;  // open colour tags, innermost last
  size_t literalFrom = 0;      // start of the UTF-8 not yet appended

  // Appends the pending source text and gives every new character the innermost open colour, or
  // -1. Counting decoded characters rather than bytes keeps colorIndex as long as text.
  auto flushLiteral = [&](size_t upTo) {
    size_t before = rt.text.size();
    AppendUtf8(rt.text, src.substr(literalFrom, upTo - literalFrom));
    int16_t c = stack.empty() ? int16_t(-1) : stack.back();
    rt.colorIndex.insert(rt.colorIndex.end(), rt.text.size() - before, c);
    literalFrom = upTo;
  };

  if (enabled) {
    for (size_t i = 0; i < src.size(); ++i) {
      if (src[i] != '<') continue;
      size_t close = src.find('>', i + 1);
      size_t nextOpen = src.find('<', i + 1);
      if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
        continue;  // no end to this tag: it is text
      std::string_view body = src.substr(i + 1, close - i - 1);
      if (EqualsNoCase(body, "/color")) {
        if (stack.empty()) continue;  // a close with nothing open stays visible
        // Flush before changing the stack, since the text before the tag still belongs to the
        // colour being closed.
        flushLiteral(i);
        stack.pop_back();
        // Moving literalFrom past the '>' is what drops the tag from the shown text.
        literalFrom = close + 1;
        i = close;
        continue;
      }
      if (body.size() > 6 && EqualsNoCase(body.substr(0, 6), "color=")) {
        auto color = ParseColor(body.substr(6));
        if (!color || rt.palette.size() >= 32000) continue;  // keeps indices in int16_t
        // Same order as for a close: in "a<color=red>b" the 'a' must be stored with -1 before red
        // becomes the top of the stack and colours the 'b'.
        flushLiteral(i);
        rt.palette.push_back(*color);
        stack.push_back(static_cast<int16_t>(rt.palette.size() - 1));
        literalFrom = close + 1;
        i = close;
      }
    }
  }
  // Emits the tail after the last accepted tag, or the whole source when tags are disabled.
  flushLiteral(src.size());
  return rt;
}

}  // namespace mz
