/*
 * Builds the chains of faces that labels draw with, and shares them. ForLanguage reduces a
 * language code to one of five primary scripts and keeps one Font per script and role, calling
 * Build on first use. Build lists the files in order of preference and loads them, and FaceFor
 * later searches the faces in that order for each character.
 */
#include "engine/ui/font.h"

#include <map>

namespace mz {

namespace {
uint32_t nextFontId = 1;

enum class Primary { kLatin, kArabic, kJapanese, kKorean, kChinese };

Primary PrimaryFor(std::string_view code) {
  if (code == "SA") return Primary::kArabic;
  if (code == "JP") return Primary::kJapanese;
  if (code == "KR") return Primary::kKorean;
  if (code == "CN") return Primary::kChinese;
  return Primary::kLatin;  // EN RU FR DE ES PT VN: Noto Sans covers Latin, Cyrillic and Vietnamese
}

std::shared_ptr<Font> Build(Primary p, FontRole role) {
  using F = Font::Files;
  bool bold = role == FontRole::kA;
  const char* latin = bold ? F::kLatinBold : F::kLatinRegular;
  const char* arabic = bold ? F::kArabicBold : F::kArabicRegular;
  const char* cjk = bold ? F::kCjkBold : F::kCjkRegular;
  const char* last = bold ? F::kLastBold : F::kLastRegular;
  // The CJK face of the language comes first among the three, so shared ideographs take the
  // regional glyph shapes; the others follow for the odd foreign character.
  int cjkOrder[3] = {F::kCjkJapanese, F::kCjkSimplifiedChinese, F::kCjkKorean};
  // The swaps keep all three faces in the list: Korean gives Korean, Chinese, Japanese, and
  // Chinese gives Chinese, Japanese, Korean.
  if (p == Primary::kKorean) cjkOrder[0] = F::kCjkKorean, cjkOrder[2] = F::kCjkJapanese;
  if (p == Primary::kChinese) cjkOrder[0] = F::kCjkSimplifiedChinese, cjkOrder[1] = F::kCjkJapanese;

  std::vector<std::pair<const char*, int>> files;
  switch (p) {
    case Primary::kArabic: files.push_back({arabic, 0}); files.push_back({latin, 0}); break;
    case Primary::kLatin: files.push_back({latin, 0}); files.push_back({arabic, 0}); break;
    default:
      files.push_back({cjk, cjkOrder[0]});
      files.push_back({latin, 0});
      files.push_back({arabic, 0});
      break;
  }
  for (int idx : cjkOrder) files.push_back({cjk, idx});
  files.push_back({last, 0});

  std::vector<std::shared_ptr<FontFace>> faces;
  for (auto& [path, index] : files) {
    auto f = FontFace::Load(path, index);
    bool dup = false;
    // For the CJK languages the leading face is listed twice. FontFace::Load returns the same
    // cached pointer for the same path and index, so the repeat is dropped here, and a file that
    // failed to load is left out.
    for (auto& g : faces) dup = dup || g == f;
    if (f && !dup) faces.push_back(std::move(f));
  }
  // Indexed by the value of Primary, so the names must stay in the order of that enum.
  static const char* kNames[] = {"Latin", "Arabic", "Japanese", "Korean", "Chinese"};
  return std::make_shared<Font>(std::string(kNames[static_cast<int>(p)]) + (bold ? " A" : " B"),
                                std::move(faces));
}
}  // namespace

Font::Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces)
    : name_(std::move(name)), faces_(std::move(faces)), id_(nextFontId++) {}

FontFace* Font::FaceFor(char32_t cp) const {
  for (auto& f : faces_)
    if (f->Has(cp)) return f.get();
  return primary();
}

std::shared_ptr<Font> Font::ForLanguage(std::string_view code, FontRole role) {
  static std::map<std::pair<int, int>, std::shared_ptr<Font>> built;
  Primary p = PrimaryFor(code);
  auto key = std::make_pair(static_cast<int>(p), static_cast<int>(role));
  // The key is the script and not the code, so EN, FR and unknown codes share one Font and one id.
  auto& slot = built[key];
  if (!slot) slot = Build(p, role);
  return slot;
}

std::shared_ptr<Font> Font::Default(FontRole role) { return ForLanguage("EN", role); }

}  // namespace mz
