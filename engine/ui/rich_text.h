#pragma once
// Rich-text markup of labels: `<color=...>` ... `</color>`, nested, with #RGB, #RGBA, #RRGGBB,
// #RRGGBBAA or a colour name. Anything else that looks like a tag, and any colour tag that cannot be
// read, stays in the text exactly as written: a translator's typo shows, it never breaks a label.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace mz {

struct RichText {
  std::u32string text;             // what is shown, tags removed
  std::vector<int16_t> colorIndex;  // per character of `text`: index into `palette`, -1 = label colour
  std::vector<Color> palette;

  /// The colour of character i given the label's own colour.
  Color ColorAt(size_t i, Color base) const {
    int16_t c = i < colorIndex.size() ? colorIndex[i] : int16_t(-1);
    return c < 0 ? base : palette[static_cast<size_t>(c)];
  }
};

class RichTextParser {
 public:
  /// Splits UTF-8 `source` into shown text and colours. With `enabled` false the tags are text.
  /// Invalid UTF-8 bytes become U+FFFD. A colour still open at the end runs to the end.
  static RichText Parse(std::string_view source, bool enabled = true);
  /// Reads a colour value as it may follow `color=`: hex forms or a name, optionally quoted.
  static std::optional<Color> ParseColor(std::string_view value);
  /// Decodes UTF-8 with U+FFFD for every invalid sequence.
  static std::u32string DecodeUtf8(std::string_view s);
};

}  // namespace mz
