#pragma once
// The language icons of the language list and the settings: a round badge per language, in its
// own colour, with the language's own letters on it ("EN", "РУ", "ع", "日"), drawn once from the
// fonts of the system packages. No flags: a language is not a country.
#include <memory>
#include <vector>

namespace mz {
struct Sprite;
}

namespace LanguageBadges {

/// One badge per language, in language order, `size` texels square; a badge whose font file is
/// missing still shows its colour.
std::vector<std::shared_ptr<mz::Sprite>> Make(int size = 96);

}  // namespace LanguageBadges
