#pragma once
// A font as a label uses it: a primary face followed by fallback faces. Each run of text is drawn
// with the first face of the chain that has its characters, so an English label can still show a
// Chinese name, and an Arabic sentence its Latin digits.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font_face.h"

namespace mz {

/// Which of a language's two fonts: A for titles, buttons and short labels, B for longer notes.
enum class FontRole { kA, kB };

class Font {
 public:
  Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces);

  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }
  /// The face that sets the line metrics; null only for a font none of whose files could be read.
  FontFace* primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }
  /// The first face of the chain with this code point; the primary when none has it.
  FontFace* FaceFor(char32_t cp) const;
  /// Process-unique; lets layout caches notice a font swap.
  uint32_t id() const { return id_; }

  /// The font of a language by its short code ("EN", "RU", "SA", "JP", "KR", "CN", "VN", ...):
  /// role A is the bold cut, role B the regular one. Unknown codes get the Latin font. Built once
  /// and shared.
  static std::shared_ptr<Font> ForLanguage(std::string_view code, FontRole role);
  /// The Latin font with every fallback: what a label shows when nothing else was chosen.
  static std::shared_ptr<Font> Default(FontRole role = FontRole::kA);

  /// Font files from the system packages, by role.
  struct Files {
    static constexpr const char* kLatinRegular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    static constexpr const char* kLatinBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
    static constexpr const char* kArabicRegular = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
    static constexpr const char* kArabicBold = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
    static constexpr const char* kCjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr const char* kCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    static constexpr const char* kLastRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kLastBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Faces inside the CJK collection.
    static constexpr int kCjkJapanese = 0;
    static constexpr int kCjkKorean = 1;
    static constexpr int kCjkSimplifiedChinese = 2;
  };

 private:
  std::string name_;
  std::vector<std::shared_ptr<FontFace>> faces_;
  uint32_t id_;
};

}  // namespace mz
