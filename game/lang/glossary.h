#pragma once
// The game's own words in every language: one name per thing, used by every text of the tables.
// The English pattern finds the thing in an English text; a text that names it must name it in each
// language with one of that language's forms (the tests check every cell against this list).
#include <array>
#include <vector>

#include "game/lang/all_languages.h"

namespace Glossary {

struct Term {
  const char* english;  // a case-blind pattern (ECMAScript) for the thing in English texts
  /// Per language after English: the word's forms, "|" between them, matched case-blind.
  std::array<const char*, AllLanguages::kLanguageCount - 1> forms;
};

const std::vector<Term>& Terms();

}  // namespace Glossary
