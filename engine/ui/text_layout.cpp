/*
 * Turns a UTF-8 string into placed glyphs. SetText does the costly part once for each text and
 * font: it splits paragraphs, finds direction, script and face, shapes runs with HarfBuzz and
 * marks where lines may break, all in em units. Break and Layout only scale those numbers, so best
 * fit can try many sizes without shaping again. Layout chooses the size, breaks and drops lines,
 * then puts runs in visual order. SetText must come first; in the result y points up from the
 * rect's top, so lines below it have negative baselines.
 */
#include "engine/ui/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/internal/font_backend.h"

namespace mz {

// ---- shaped data ---------------------------------------------------------------------------------

namespace {

struct ShapedGlyph {
  FontFace* face;
  uint32_t glyph;
  float advance, xOffset, yOffset;  // em units
  uint32_t cluster;                 // index in RichText::text
};

// Positions here count through the whole text, while the per-character arrays in Paragraph count
// from the paragraph's start. Mixing the two goes unnoticed in the first paragraph, where both
// start at 0.
struct ShapedRun {
  uint32_t start, end;  // characters of RichText::text
  uint8_t level;        // bidi embedding level: odd runs read right to left
  FontFace* face;
  std::vector<ShapedGlyph> glyphs;  // visual order within the run
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0'; }

// Ideographs, kana and CJK punctuation: a line may break between any two of them.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}
// Characters that never start a line (closing marks) or never end one (opening marks).
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view k = U"、。，．：；！？）」』】〉》…ー々ゝゞぁぃぅぇぉっゃゅょァィゥェォッャュョ,.:;!?)]}%";
  return k.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view k = U"（「『【〈《([{$#";
  return k.find(c) != std::u32string_view::npos;
}

// One buffer serves all layouts and is cleared for each run, so glyphs must be copied out before
// the next run, and two threads must not shape at the same time.
hb_buffer_t* SharedBuffer() {
  static hb_buffer_t* buf = hb_buffer_create();
  return buf;
}

}  // namespace

struct TextLayout::Paragraph {
  uint32_t start = 0, end = 0;
  std::vector<ShapedRun> runs;      // logical order
  // A cluster's whole advance sits on its first character: a ligature of three letters 0.9 em wide
  // is stored as 0.9, 0, 0. Sums over a line still come out right.
  std::vector<float> advance;       // per character from `start`, em
  std::vector<uint8_t> breakBefore;  // a line may start at this character
};

// Widths are already multiplied by the font size, but ascent and descent are still in em.
// splitWords is set when a line had to be cut where no break was allowed.
struct TextLayout::Broken {
  struct Line {
    size_t paragraph;
    uint32_t start, end;  // end excludes trailing spaces
    float width;
    float ascent, descent;  // em of the tallest face on the line
  };
  std::vector<Line> lines;
  bool splitWords = false;
  float maxWidth = 0;
};

// These are defined here because destroying or moving the paragraphs needs the complete Paragraph
// type, which only this file has.
TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// ---- shaping -----------------------------------------------------------------------------------

void TextLayout::SetText(std::string_view utf8, const Font* font, bool richText) {
  uint32_t fid = font ? font->id() : 0;
  // prepared_ lets the first call through even when its arguments equal the fields' starting
  // values.
  if (prepared_ && fid == fontId_ && richText == rich_flag_ && utf8 == source_) return;
  prepared_ = true;
  ++version_;
  source_.assign(utf8);
  font_ = font;
  fontId_ = fid;
  rich_flag_ = richText;
  rich_ = RichTextParser::Parse(utf8, richText);
  paragraphs_.clear();

  // Carriage returns never show; "\r\n" counts as one break.
  const std::u32string& t = rich_.text;
  std::vector<FriBidiChar> all(t.begin(), t.end());
  hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();

  uint32_t pStart = 0;
  // Runs one step past the end to close the last paragraph. "a\n\nb" gives three paragraphs, and
  // an empty text gives one empty paragraph, which still becomes a line.
  for (uint32_t i = 0; i <= t.size(); ++i) {
    if (i < t.size() && t[i] != U'\n') continue;
    Paragraph p;
    p.start = pStart;
    p.end = (i > pStart && t[i - 1] == U'\r') ? i - 1 : i;
    pStart = i + 1;
    const uint32_t n = p.end - p.start;
    p.advance.assign(n, 0.0f);
    p.breakBefore.assign(n, 0);
    // The paragraph is kept even with nothing to shape, so blank lines take up height. Without a
    // font its characters have zero width.
    if (n == 0 || !font || !font->primary()) {
      paragraphs_.push_back(std::move(p));
      continue;
    }
    const FriBidiChar* text = all.data() + p.start;

    // Embedding levels; the paragraph direction follows its first strong character.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(text, static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(text, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    // A result of 0 means failure; level 0 throughout then treats the paragraph as left to right.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n),
                                             &base, levels.data()))
      std::fill(levels.begin(), levels.end(), FriBidiLevel(0));

    // Scripts, with common and inherited characters taking the script around them.
    std::vector<hb_script_t> scripts(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (uint32_t k = 0; k < n; ++k) {
      hb_script_t s = hb_unicode_script(ufuncs, text[k]);
      if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = last;
      scripts[k] = s;
      if (s != HB_SCRIPT_INVALID) last = s;
    }
    // The first pass cannot fill characters that come before any real script, so this one goes
    // backwards. In "(abc" the bracket takes Latin from the a; a paragraph of digits alone stays
    // common.
    hb_script_t next = HB_SCRIPT_COMMON;
    for (uint32_t k = n; k-- > 0;) {
      if (scripts[k] == HB_SCRIPT_INVALID) scripts[k] = next;
      else next = scripts[k];
    }

    // Faces: marks, joiners and neutral characters stay in the face before them when it has
    // them, so a run is not cut by a space or a combining accent.
    std::vector<FontFace*> faces(n);
    for (uint32_t k = 0; k < n; ++k) {
      char32_t c = text[k];
      hb_script_t own = hb_unicode_script(ufuncs, c);
      bool neutral = own == HB_SCRIPT_COMMON || own == HB_SCRIPT_INHERITED || c == 0x200D || c == 0x200C;
      // An inherited mark keeps the previous face even when that face lacks it, because a mark
      // shaped in a separate run could not be placed on its base letter.
      if (k > 0 && neutral && (faces[k - 1]->Has(c) || own == HB_SCRIPT_INHERITED)) faces[k] = faces[k - 1];
      else faces[k] = font->FaceFor(c);
    }

    // Runs of one level, script and face, shaped one by one in their own direction.
    hb_buffer_t* buf = SharedBuffer();
    uint32_t rs = 0;
    // k goes up to n so that the last run is closed as well.
    for (uint32_t k = 1; k <= n; ++k) {
      if (k < n && levels[k] == levels[rs] && scripts[k] == scripts[rs] && faces[k] == faces[rs]) continue;
      ShapedRun run{p.start + rs, p.start + k, static_cast<uint8_t>(levels[rs]), faces[rs], {}};
      hb_buffer_clear_contents(buf);
      // HarfBuzz gets the whole paragraph with the run as a range in it. It can then see the
      // neighbouring letters, which Arabic joining needs, and cluster numbers count from the
      // paragraph's start.
      hb_buffer_add_utf32(buf, text, static_cast<int>(n), rs, static_cast<int>(k - rs));
      hb_buffer_set_direction(buf, (levels[rs] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buf, scripts[rs]);
      hb_buffer_set_language(buf, hb_language_get_default());
      hb_shape(faces[rs]->backend().hb, buf, nullptr, 0);
      unsigned count = 0;
      hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
      hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
      float em = 1.0f / static_cast<float>(faces[rs]->unitsPerEm());
      run.glyphs.reserve(count);
      for (unsigned g = 0; g < count; ++g) {
        // The limit keeps the index inside p.advance.
        uint32_t cl = std::min<uint32_t>(info[g].cluster, n - 1);
        run.glyphs.push_back({faces[rs], info[g].codepoint, pos[g].x_advance * em, pos[g].x_offset * em,
                              pos[g].y_offset * em, p.start + cl});
        p.advance[cl] += pos[g].x_advance * em;
      }
      p.runs.push_back(std::move(run));
      rs = k;
    }

    for (uint32_t k = 1; k < n; ++k) {
      char32_t a = text[k - 1], b = text[k];
      // A break may follow a space, a hyphen with a non-space before it, or either side of a CJK
      // character. "well-known" can break after the hyphen, but "-5" cannot, either at the start
      // or after a space.
      bool brk = (IsSpace(a) && !IsSpace(b)) || (a == U'-' && k > 1 && !IsSpace(text[k - 2])) ||
                 ((IsCjk(a) || IsCjk(b)) && !IsSpace(b));
      // Closing and opening marks cancel a break unless a space stands right before it, so "a )"
      // may still break.
      if (NoBreakBefore(b) || NoBreakAfter(a)) brk = brk && IsSpace(a);
      p.breakBefore[k] = brk;
    }
    paragraphs_.push_back(std::move(p));
  }
}

// ---- line breaking -------------------------------------------------------------------------------

TextLayout::Broken TextLayout::Break(float size, float width, bool wrap) const {
  Broken out;
  FontFace* primary = font_ ? font_->primary() : nullptr;
  // Without a font, 0.8 and 0.2 em stand in so that lines still have a height. Descent is a
  // positive number here and is added to heights.
  float pAsc = primary ? primary->ascender() / primary->unitsPerEm() : 0.8f;
  float pDesc = primary ? primary->descender() / primary->unitsPerEm() : 0.2f;
  // The width is converted to em once, so advances can be compared unscaled. The small extra
  // absorbs rounding, which could otherwise wrap a text in a box of exactly its own width.
  const float limit = width / std::max(size, 1e-3f) + 1e-4f;  // in em

  for (size_t pi = 0; pi < paragraphs_.size(); ++pi) {
    const Paragraph& p = paragraphs_[pi];
    const uint32_t n = p.end - p.start;
    // Takes positions within the paragraph, end excluded, and stores positions in the whole text.
    // Trailing spaces count neither in the width nor in the range.
    auto emit = [&](uint32_t s, uint32_t e) {
      uint32_t ve = e;
      while (ve > s && IsSpace(rich_.text[p.start + ve - 1])) --ve;
      float w = 0;
      for (uint32_t k = s; k < ve; ++k) w += p.advance[k];
      float asc = pAsc, desc = pDesc;
      for (auto& r : p.runs) {
        // Keeps the runs that touch the line. A line of spaces only has ve equal to s, so s + 1
        // makes it still take its height from the run it lies in.
        if (r.end <= p.start + s || r.start >= p.start + std::max(ve, s + 1)) continue;
        asc = std::max(asc, r.face->ascender() / r.face->unitsPerEm());
        desc = std::max(desc, r.face->descender() / r.face->unitsPerEm());
      }
      out.lines.push_back({pi, p.start + s, p.start + ve, w * size, asc, desc});
      out.maxWidth = std::max(out.maxWidth, w * size);
    };
    uint32_t lineStart = 0, lastBreak = 0;
    float w = 0;
    for (uint32_t k = 0; k < n;) {
      if (k > lineStart && p.breakBefore[k]) lastBreak = k;
      bool space = IsSpace(rich_.text[p.start + k]);
      // A space never starts a new line; it hangs past the edge and is trimmed. Requiring k >
      // lineStart puts at least one character on each line, so the loop ends even at width 0.
      if (wrap && !space && k > lineStart && w + p.advance[k] > limit) {
        // Cuts at the last allowed break, or right here if the line has none. With 0.5 em letters
        // and a 2 em limit, "ab cde" overflows at the d, is cut before the c, and measuring starts
        // again from there.
        uint32_t cut = lastBreak > lineStart ? lastBreak : k;
        out.splitWords = out.splitWords || lastBreak <= lineStart;
        emit(lineStart, cut);
        lineStart = k = cut;
        lastBreak = lineStart;
        w = 0;
        continue;
      }
      w += p.advance[k];
      ++k;
    }
    // Also runs for an empty paragraph, which gives one line of zero width.
    emit(lineStart, n);
  }
  return out;
}

namespace {
// Spacing stretches only the steps between baselines, not the top of the first line or the bottom
// of the last. Two lines at size 20 with ascent 0.8, descent 0.2 and spacing 1.5 make 16 + 30 + 4
// = 50.
float BlockHeight(const std::vector<float>& asc, const std::vector<float>& desc, size_t count, float size,
                  float spacing) {
  if (count == 0) return 0;
  float h = asc[0] * size;
  for (size_t i = 1; i < count; ++i) h += (desc[i - 1] + asc[i]) * size * spacing;
  return h + desc[count - 1] * size;
}
}  // namespace

// With wrapping off the width of 0 is ignored, and the result is the widest paragraph.
float TextLayout::PreferredWidth(float size) const { return Break(size, 0, false).maxWidth; }

// A width of 0 or less means no wrapping.
float TextLayout::PreferredHeight(float size, float width, float lineSpacing) const {
  Broken b = Break(size, width, width > 0);
  std::vector<float> asc, desc;
  for (auto& l : b.lines) asc.push_back(l.ascent), desc.push_back(l.descent);
  return BlockHeight(asc, desc, b.lines.size(), size, lineSpacing);
}

// ---- placement -----------------------------------------------------------------------------------

TextLayoutResult TextLayout::Layout(const TextSettings& s) const {
  TextLayoutResult r;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::kWrap;
  const float W = s.extent.x, H = s.extent.y;

  auto heightOf = [&](const Broken& b, float size) {
    std::vector<float> asc, desc;
    for (auto& l : b.lines) asc.push_back(l.ascent), desc.push_back(l.descent);
    return BlockHeight(asc, desc, b.lines.size(), size, s.lineSpacing);
  };
  float size = s.fontSize;
  Broken broken;
  if (s.bestFit) {
    // The largest whole size that fits without cutting a word; the smallest size when none does.
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
    auto fits = [&](int sz) {
      Broken b = Break(static_cast<float>(sz), W, wrap);
      return !b.splitWords && b.maxWidth <= W + 1e-3f && heightOf(b, static_cast<float>(sz)) <= H + 1e-3f;
    };
    // Starts at the smallest size, so that one is used when nothing fits. fontSize plays no part
    // while best fit is on.
    int best = lo;
    // Halves the range each round, relying on larger sizes not fitting once a smaller one fails.
    // From 10 to 40 it tries 25, then 33 if that fits or 17 if it does not.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(mid)) best = mid, lo = mid + 1;
      else hi = mid - 1;
    }
    size = static_cast<float>(best);
  }
  broken = Break(size, W, wrap);
  r.fontSize = size;
  r.splitWords = broken.splitWords;

  // Baselines from the top; lines whose baseline would fall below the rect are dropped, the
  // first line always stays so a tight rect never shows an empty label.
  std::vector<float> baselines;
  std::vector<float> asc, desc;
  float y = 0;
  for (size_t i = 0; i < broken.lines.size(); ++i) {
    auto& l = broken.lines[i];
    // The same steps as in BlockHeight, going down from 0: at size 20 with ascent 0.8, descent 0.2
    // and spacing 1, the baselines are -16 and -36. The two must change together, or vertical
    // alignment drifts.
    y -= i == 0 ? l.ascent * size : (broken.lines[i - 1].descent + l.ascent) * size * s.lineSpacing;
    if (i > 0 && s.verticalOverflow == VerticalWrapMode::kTruncate && -y > H + 1e-3f) {
      r.truncated = true;
      // This destroys the line that l refers to, so the loop has to be left at once.
      broken.lines.resize(i);
      break;
    }
    baselines.push_back(y);
    asc.push_back(l.ascent);
    desc.push_back(l.descent);
  }
  // Counts only the lines that were kept, so a truncated label is aligned by what it shows.
  float blockH = BlockHeight(asc, desc, broken.lines.size(), size, s.lineSpacing);
  // Alignments are numbered row by row, three to a row: 5 gives column 2 and row 1, which is right
  // and middle.
  int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  // Moves the block down by half or all of the free height: 100 high with a block of 60 gives -20
  // for the middle row. A block that is too tall gives a positive shift and sticks out above the
  // rect.
  float yShift = row == 0 ? 0 : row == 1 ? -(H - blockH) * 0.5f : -(H - blockH);

  float maxW = 0;
  for (size_t li = 0; li < broken.lines.size(); ++li) {
    const auto& bl = broken.lines[li];
    const Paragraph& p = paragraphs_[bl.paragraph];
    float x = col == 0 ? 0 : col == 1 ? (W - bl.width) * 0.5f : W - bl.width;
    float base = baselines[li] + yShift;
    r.lines.push_back({bl.start, bl.end, x, bl.width, base});
    maxW = std::max(maxW, bl.width);

    // Runs cut to the line, in visual order: reverse every maximal sequence at or above each level,
    // from the highest down to the lowest odd one.
    std::vector<const ShapedRun*> runs;
    uint8_t maxLevel = 0, minOdd = 255;
    for (auto& run : p.runs) {
      // Picks whole runs that overlap the line; their glyphs are cut to the line further down.
      if (run.end <= bl.start || run.start >= bl.end) continue;
      runs.push_back(&run);
      maxLevel = std::max(maxLevel, run.level);
      if (run.level & 1) minOdd = std::min(minOdd, run.level);
    }
    // Glyphs within a run are already in visual order, so only whole runs move. Runs A, B, C, D
    // with levels 0, 1, 2, 1 become A, D, C, B. Without an odd level minOdd stays 255 and the loop
    // does not run.
    for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
      for (size_t i = 0; i < runs.size();) {
        if (runs[i]->level < lvl) { ++i; continue; }
        size_t j = i;
        while (j < runs.size() && runs[j]->level >= lvl) ++j;
        std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
        i = j;
      }
    }
    float pen = x;
    for (const ShapedRun* run : runs) {
      for (const ShapedGlyph& g : run->glyphs) {
        // Skips glyphs of other lines and the trimmed trailing spaces. The pen does not move for
        // them, so the glyphs take up the line width used for alignment.
        if (g.cluster < bl.start || g.cluster >= bl.end) continue;
        // Offsets move only this glyph and not the pen, so an accent placed over its letter does
        // not push the next letter away.
        r.glyphs.push_back({g.face, g.glyph, pen + g.xOffset * size, base + g.yOffset * size, g.cluster,
                            static_cast<uint16_t>(li)});
        pen += g.advance * size;
      }
    }
  }
  // The width is that of the widest line kept and the height that of the kept block, not of the
  // rect.
  r.size = {maxW, blockH};
  return r;
}

}  // namespace mz
