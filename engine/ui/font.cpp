/*
 * Builds chains of fallback faces by language and role, and finds the face for a code point.
 * ForLanguage reduces the code to a primary script and Build lists the files in the order to try;
 * the Font then opens them through At as a lookup walks the chain from the front. Lookups are
 * const yet fill slots without a lock, so a Font must not be used from two threads at once.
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
  // Swapping keeps all three faces in the list: Korean gives Korean, Simplified Chinese, Japanese.
  if (p == Primary::kKorean) cjkOrder[0] = F::kCjkKorean, cjkOrder[2] = F::kCjkJapanese;
  if (p == Primary::kChinese) cjkOrder[0] = F::kCjkSimplifiedChinese, cjkOrder[1] = F::kCjkJapanese;

  std::vector<std::pair<const char*, int>> files;
  switch (p) {
    case Primary::kArabic: files.push_back({arabic, 0}); files.push_back({latin, 0}); break;
    case Primary::kLatin: files.push_back({latin, 0}); files.push_back({arabic, 0}); break;
    default:
      // Ahead of Latin, so the regional face also sets the line metrics when its file can be read.
      files.push_back({cjk, cjkOrder[0]});
      files.push_back({latin, 0});
      files.push_back({arabic, 0});
      break;
  }
  // Repeats the face pushed first for a CJK language; the check below drops it. Japanese lists
  // seven files and keeps six.
  for (int idx : cjkOrder) files.push_back({cjk, idx});
  files.push_back({last, 0});

  std::vector<Font::Source> chain;
  for (auto& [path, index] : files) {
    bool dup = false;
    for (auto& s : chain) dup = dup || (s.path == path && s.index == index);
    if (!dup) chain.push_back({path, index});
  }
  // Indexed by Primary, so the order must match that enum.
  static const char* kNames[] = {"Latin", "Arabic", "Japanese", "Korean", "Chinese"};
  return std::make_shared<Font>(std::string(kNames[static_cast<int>(p)]) + (bold ? " A" : " B"),
                                std::move(chain));
}
}  // namespace

Font::Font(std::string name, std::vector<Source> chain) : name_(std::move(name)), id_(nextFontId++) {
  chain_.reserve(chain.size());
  for (auto& s : chain) chain_.push_back({std::move(s), false, nullptr});
}

FontFace* Font::At(size_t i) const {
  Slot& s = chain_[i];
  if (!s.tried) {
    // Set whatever the outcome, so this font asks for an unreadable file only once.
    s.tried = true;
    s.face = FontFace::Load(s.source.path, s.source.index);
  }
  return s.face.get();
}

FontFace* Font::primary() const {
  for (size_t i = 0; i < chain_.size(); ++i)
    if (FontFace* f = At(i)) return f;
  return nullptr;
}

FontFace* Font::FaceFor(char32_t cp) const {
  for (size_t i = 0; i < chain_.size(); ++i)
    if (FontFace* f = At(i); f && f->Has(cp)) return f;
  // Reached after trying the whole chain; null when no file could be opened.
  return primary();
}

// Opens nothing itself: a face not yet tried, one that failed and one outside the chain all give
// false.
bool Font::Opened(const std::string& path, int index) const {
  for (auto& s : chain_)
    if (s.source.path == path && s.source.index == index) return s.face != nullptr;
  return false;
}

std::shared_ptr<Font> Font::ForLanguage(std::string_view code, FontRole role) {
  static std::map<std::pair<int, int>, std::shared_ptr<Font>> built;
  Primary p = PrimaryFor(code);
  // Keyed by script rather than code, so "EN" and "RU" share one Font and one id.
  auto key = std::make_pair(static_cast<int>(p), static_cast<int>(role));
  auto& slot = built[key];
  if (!slot) slot = Build(p, role);
  return slot;
}

std::shared_ptr<Font> Font::Default(FontRole role) { return ForLanguage("EN", role); }

}  // namespace mz
