#pragma once
// A font as a label uses it: a primary face followed by fallback faces. Each run of text is drawn
// with the first face of the chain that has its characters, so an English label can still show a
// Chinese name, and an Arabic sentence its Latin digits. A fallback face is opened only when a
// character reaches it: an English screen never maps the Arabic or CJK files.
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
  /// One face of the chain, by file and face index inside it.
  struct Source {
    std::string path;
    int index = 0;
  };

  Font(std::string name, std::vector<Source> chain);

  const std::string& name() const { return name_; }
  /// The face that sets the line metrics: the first of the chain whose file could be read; null
  /// only when none could. Opens faces up to that one.
  FontFace* primary() const;
  /// The first face of the chain with this code point; the primary when none has it. Opens the
  /// faces of the chain in order, up to the one that has it.
  FontFace* FaceFor(char32_t cp) const;
  /// Whether the face of the chain from this file has been opened (for the tests).
  bool Opened(const std::string& path, int index = 0) const;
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
  struct Slot {
    Source source;
    bool tried = false;
    std::shared_ptr<FontFace> face;  // null until tried, and after when the file is unreadable
  };
  /// The face of slot i, opened on first use.
  FontFace* At(size_t i) const;

  std::string name_;
  mutable std::vector<Slot> chain_;
  uint32_t id_;
};

}  // namespace mz
