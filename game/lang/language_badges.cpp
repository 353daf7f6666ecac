/*
 * Paints the language badges on the CPU and wraps each as a sprite. For every language, Make fills
 * a square RGBA buffer with the badge colour, puts the disc's shape in alpha, then has DrawLetters
 * blend white letters into the colour. One FreeType library serves the whole loop, and each face
 * is opened and closed inside it. If FreeType or a face cannot be opened, the plain disc remains.
 */
#include "game/lang/language_badges.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/ui_texture.h"
#include "game/lang/all_languages.h"

namespace LanguageBadges {
namespace {

struct Rgb {
  uint8_t r, g, b;
};

// One colour per language, in language order: bright enough to tell apart, dark enough for white.
constexpr Rgb kColours[AllLanguages::kLanguageCount] = {
    {0x2F, 0x6F, 0xE0}, {0xD0, 0x3A, 0x4C}, {0x1F, 0x8F, 0xA8}, {0x3B, 0x3F, 0x55}, {0xE0, 0x7A, 0x10},
    {0x1E, 0x9E, 0x5A}, {0x12, 0x8A, 0x6E}, {0xC8, 0x2A, 0x5E}, {0x5A, 0x4F, 0xCF}, {0xC2, 0x3B, 0x22},
    {0xB0, 0x7A, 0x00},
};

// Turns UTF-8 into code points, which FT_Load_Char expects. Input must be well-formed; a sequence
// cut off at the end is decoded from the bytes present. For "日", E6 97 A5, the lead byte gives n =
// 3 and keeps 6, and the next two bytes bring it to 0x65E5.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

/// The bold face that has the language's letters: the file and the face in it.
std::pair<const char*, int> FaceOf(const std::string& code) {
  using F = mz::Font::Files;
  if (code == "SA") return {F::kArabicBold, 0};
  // The three CJK languages share one font file; the face index matters because the same Han code
  // point can be drawn differently in each.
  if (code == "JP") return {F::kCjkBold, F::kCjkJapanese};
  if (code == "KR") return {F::kCjkBold, F::kCjkKorean};
  if (code == "CN") return {F::kCjkBold, F::kCjkSimplifiedChinese};
  return {F::kLatinBold, 0};
}

/// Coverage of a disc with a soft one-texel edge.
float Disc(float x, float y, float size) {
  const float r = size * 0.5f, dx = x - r, dy = y - r;
  // With size 96 the radius is 48: coverage is full up to 46.5 from the centre and zero from 47.5,
  // so the soft edge stays inside the square.
  return std::clamp(r - 1.0f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

void DrawLetters(FT_Library lib, const std::string& code, const std::u32string& letters, int size,
                 std::vector<uint8_t>& rgba) {
  auto [path, index] = FaceOf(code);
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path, index, &face) != 0) return;
  // Sized so the letters fill most of the disc's width, and shrunk when two wide ones do not fit.
  int px = letters.size() > 1 ? size * 36 / 100 : size * 50 / 100;
  // At size 96 two letters try 34, 27, 21 and then 16 pixels, stopping once they fit in 67. The
  // face keeps the last size set, which the measuring and drawing below use.
  for (int attempt = 0; attempt < 4; ++attempt) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    long width = 0;
    for (char32_t cp : letters)
      if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
    if (width <= size * 70 / 100) break;
    px = px * 80 / 100;
  }
  long width = 0;
  for (char32_t cp : letters)
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x >> 6;
  // The baseline puts the middle of the em box (ascender to descender) at the disc's centre.
  const long ascender = face->size->metrics.ascender >> 6, descender = face->size->metrics.descender >> 6;
  // Rows grow downwards and the descender is normally negative: at size 96, ascender 32 and
  // descender -8 give baseline 60, so the box spans 28 to 68 around 48.
  const long baseline = size / 2 + (ascender + descender) / 2;
  long pen = (size - width) / 2;
  for (char32_t cp : letters) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    const long x0 = pen + face->glyph->bitmap_left, y0 = baseline - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        const long x = x0 + static_cast<long>(col), y = y0 + static_cast<long>(row);
        // Glyph parts outside the square are dropped; without this the index would leave the
        // buffer or wrap into another row.
        if (x < 0 || y < 0 || x >= size || y >= size) continue;
        const float a = bm.buffer[static_cast<size_t>(row) * static_cast<size_t>(bm.pitch) + col] / 255.0f;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
        // Moves each colour channel towards 255 by the glyph's coverage. Alpha is left alone, so
        // letters cannot show outside the disc.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(p[k] + (255 - p[k]) * a));
      }
    pen += face->glyph->advance.x >> 6;
  }
  FT_Done_Face(face);
}

}  // namespace

std::vector<std::shared_ptr<mz::Sprite>> Make(int size) {
  FT_Library lib = nullptr;
  const bool fonts = FT_Init_FreeType(&lib) == 0;
  std::vector<std::shared_ptr<mz::Sprite>> badges;
  for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
    const size_t li = static_cast<size_t>(i);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
        p[0] = kColours[li].r, p[1] = kColours[li].g, p[2] = kColours[li].b;
        p[3] = static_cast<uint8_t>(std::lround(255 * Disc(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                           static_cast<float>(size))));
      }
    if (fonts) DrawLetters(lib, AllLanguages::listLangShort[li], Decode(AllLanguages::listLangBadge[li]), size, rgba);
    badges.push_back(mz::Sprite::Whole(mz::UiTexture::FromRgba(size, size, rgba.data())));
  }
  if (fonts) FT_Done_FreeType(lib);
  return badges;
}

}  // namespace LanguageBadges
