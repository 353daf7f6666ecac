// The text tables: one sweep over every cell of every table (the plain texts, the built ones, the
// nested tables, the task ladder), whoever added it, against the rules a translation keeps: written,
// translated, in the column's script, with the English text's placeholders, colour tags and line
// breaks, the glossary's words, and a glyph in the language's fonts for every character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/font_face.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_texture.h"
#include "game/lang/all_languages.h"
#include "game/lang/glossary.h"
#include "game/lang/language_badges.h"
#include "game/lang/language_task.h"
#include "game/state/country_code.h"
#include "game/state/task_data.h"

namespace {

using AllLanguages::kLanguageCount;
using AllLanguages::LangText;

// Column numbers of a LangText, in the order of the tables. English is 0 because the sweeps
// compare the other columns with it, and the glossary, which leaves English out, is read at column
// - 1.
enum Lang { kEN, kRU, kFR, kDE, kES, kPT, kSA, kJP, kKR, kCN, kVN };

// The text is borrowed: a cell points at the table's own row, so the tables must keep their rows
// in place while a sweep runs.
struct Cell {
  std::string key;  // "menuPlay", "otherNameItemBonus[2]", "taskContent[64]"
  const LangText* text;
};

/// Every text of every table.
std::vector<Cell> EveryCell() {
  std::vector<Cell> cells;
  for (const auto& [key, text] : AllLanguages::EveryText()) cells.push_back({key, text});
  for (const auto& [key, text] : AllLanguages::EveryBuiltText()) cells.push_back({key, text});
  for (const auto& [key, text] : LanguageTask::EveryText()) cells.push_back({key, text});
  for (const auto& table : AllLanguages::EveryTable())
    for (size_t row = 0; row < table.count; ++row)
      cells.push_back({std::string(table.key) + "[" + std::to_string(row) + "]", &table.rows[row]});
  // Taken by reference because the cells keep the addresses of the rows. Pointers into a local
  // copy would dangle once the function returns.
  const auto& tasks = LanguageTask::taskContent();
  for (size_t t = 0; t < tasks.size(); ++t) cells.push_back({"taskContent[" + std::to_string(t) + "]", &tasks[t]});
  return cells;
}

// Occurrences that don't overlap, as the search goes on after each match: "aa" is in "aaa" once.
// The part must not be empty, since the search would then stay at the same place for ever.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

/// A "?" that stands for a number: not glued to the word before it, as a question mark is (in every
/// language but French, which puts a space before it).
int Placeholders(const std::string& text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "?" at the very start is taken to follow a space, so it counts. The cast keeps bytes over
    // 0x7F positive, which isalnum needs.
    const auto before = static_cast<unsigned char>(i > 0 ? text[i - 1] : ' ');
    // Bytes from 0x80 up belong to a UTF-8 character such as a Cyrillic letter, so a "?" after one
    // is read as a question mark. "? keys" and "<color=green>?</color>" give 1 each, "Ready?"
    // gives 0.
    if (text[i] == '?' && !std::isalnum(before) && before < 0x80) ++n;
  }
  return n;
}

/// Colour tags open and close in order and all close.
bool TagsBalanced(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 8, "</color>") == 0) --depth;
    else if (text.compare(i, 7, "<color=") == 0) ++depth;
    // Equal numbers of tags are not enough: "</color><color=red>" has one of each but takes the
    // depth to -1 here.
    if (depth < 0) return false;
  }
  return depth == 0;
}

/// The shown characters of a text: tags removed.
std::u32string Shown(const std::string& text) { return mz::RichTextParser::Parse(text).text; }

// ---- scripts --------------------------------------------------------------------------------------

enum class Script { kLatin, kCyrillic, kArabic, kKana, kHan, kHangul, kOther };

Script ScriptOf(char32_t c) {
  // The multiplication and division signs, 0xD7 and 0xF7, lie among the accented Latin letters and
  // are left out. The block from 0x1E00 holds the Vietnamese letters with two marks.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
      (c >= 0x1E00 && c <= 0x1EFF))
    return Script::kLatin;
  if (c >= 0x400 && c <= 0x4FF) return Script::kCyrillic;
  // Arabic-Indic digits are left out so that they don't pass for letters; the form test rejects
  // them by themselves. Arabic punctuation within the range, such as the question mark U+061F,
  // does count as Arabic.
  if ((c >= 0x600 && c <= 0x6FF && !(c >= 0x660 && c <= 0x669)) || (c >= 0xFB50 && c <= 0xFEFF)) return Script::kArabic;
  // Hiragana and katakana together, with the long vowel mark U+30FC.
  if ((c >= 0x3040 && c <= 0x30FF)) return Script::kKana;
  if (c >= 0x4E00 && c <= 0x9FFF) return Script::kHan;
  if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF)) return Script::kHangul;
  // Digits, spaces, punctuation and characters of blocks not listed above. The script test takes
  // them as word breaks and doesn't check them.
  return Script::kOther;
}

bool IsLetter(char32_t c) { return ScriptOf(c) != Script::kOther; }

/// The scripts a column's letters may be in. Latin words in the other columns are only these names.
bool ScriptAllowed(int lang, Script s) {
  // Japanese may mix kana and Han, while kana in the Chinese column or Han in the Korean one is
  // reported. The default serves English, French, German, Spanish, Portuguese and Vietnamese.
  switch (lang) {
    case kRU: return s == Script::kCyrillic;
    case kSA: return s == Script::kArabic;
    case kJP: return s == Script::kKana || s == Script::kHan;
    case kKR: return s == Script::kHangul;
    case kCN: return s == Script::kHan;
    default: return s == Script::kLatin;
  }
}
// Compared as whole words with their case, so "Ok" would not pass for "OK". They matter only in
// the columns that don't allow Latin letters.
const std::set<std::u32string> kLatinWordsAnywhere = {U"Mizzletrek", U"OK", U"BGM"};

/// Lower case for the scripts of the table (ASCII, Latin-1, Latin Extended-A, Vietnamese, Cyrillic).
std::u32string Lower(std::u32string s) {
  // One character becomes one character, so the length stays: U+0410 becomes U+0430, and U+0401,
  // outside that run, becomes U+0451. The bar between glossary forms is in none of the ranges and
  // survives.
  for (char32_t& c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 32;
    else if (c >= 0x410 && c <= 0x42F) c += 32;
    else if (c == 0x401) c = 0x451;
    else if (c == 0x1A0 || c == 0x1AF) c += 1;  // Vietnamese Ơ, Ư
    else if (((c >= 0x100 && c <= 0x17F) || (c >= 0x1E00 && c <= 0x1EFF)) && c % 2 == 0) c += 1;
  }
  return s;
}

// The function hides the enum of the same name from here on, so Lang(i) is a call and not a cast.
// Its result labels the failures and also picks the font in the glyph test.
std::string Lang(int i) { return AllLanguages::listLangShort[static_cast<size_t>(i)]; }

// Cells that read the same as English in a language because that language says it so.
const std::set<std::pair<std::string, int>> kSameAsEnglish = {
    {"menuMissions", kFR},   {"menuShop", kDE},         {"menuTitleOnline", kDE}, {"rankGold", kDE},
    {"menuTitleInvite", kFR}, {"notifiTitle", kRU},     {"notifiTitle", kFR},     {"notifiTitle", kDE},
    {"notifiTitle", kES},    {"notifiTitle", kPT},      {"notifiTitle", kSA},     {"notifiTitle", kJP},
    {"notifiTitle", kKR},    {"notifiTitle", kCN},      {"notifiTitle", kVN},     {"playPause", kFR},
    {"playPause", kDE},      {"otherNameItemBonus[2]", kDE},
    {"shopHoverboard", kFR}, {"shopHoverboard", kDE},   {"shopHoverboard", kES},  {"shopHoverboard", kPT},
};

TEST(AllLanguages, EveryCellIsWrittenTranslatedAndKeepsTheEnglishForm) {
  for (const Cell& cell : EveryCell()) {
    const LangText& text = *cell.text;
    const std::string& english = text[kEN];
    // The English count decides which rule the whole row is held to: with placeholders each "?"
    // must be one, without them the question marks follow the language's own habits.
    const int placeholders = Placeholders(english);
    // A fatal check, since every comparison below is made against the English. It ends the whole
    // sweep, not just this cell.
    ASSERT_FALSE(english.empty()) << cell.key;
    for (int i = 0; i < kLanguageCount; ++i) {
      SCOPED_TRACE(cell.key + " in " + Lang(i));
      const std::string& t = text[static_cast<size_t>(i)];
      ASSERT_FALSE(t.empty());
      if (i != kEN) {
        // An equal text passes only if this very key and language are listed, so a new cell left
        // in English fails until it is translated or added there.
        EXPECT_TRUE(t != english || kSameAsEnglish.count({cell.key, i})) << "not translated: " << t;
      }
      if (placeholders > 0) {
        // Counts every "?", not just those that look like placeholders, and English is checked
        // too. "Buy ? keys?" would fail in its own column, with 1 placeholder but 2 marks, so a
        // text can't hold both a number and a question.
        EXPECT_EQ(Count(t, "?"), placeholders) << "each \"?\" of the English, and no other: " << t;
      } else {
        // French is left out because its question mark follows a space: in "Prêt ?" the mark would
        // be counted as a placeholder.
        if (i != kFR) {
          EXPECT_EQ(Placeholders(t), 0) << "a \"?\" the English has not: " << t;
        }
        // Arabic has its own mark and Japanese and Chinese use the full-width one, so an ASCII "?"
        // there was left from another language.
        if (i == kSA || i == kJP || i == kCN) {
          EXPECT_EQ(Count(t, "?"), 0) << "the language's own question mark: " << t;
        }
        // A Spanish question opens with an inverted mark, so the two kinds must come in equal
        // numbers.
        if (i == kES) {
          EXPECT_EQ(Count(t, "¿"), Count(t, "?")) << t;
        }
      }
      // The counts tie the tags to the English; the balance check after them adds the order, which
      // counts alone don't show.
      EXPECT_EQ(Count(t, "<color="), Count(english, "<color=")) << t;
      EXPECT_EQ(Count(t, "</color>"), Count(english, "</color>")) << t;
      EXPECT_TRUE(TagsBalanced(t)) << t;
      EXPECT_EQ(Count(t, "\n"), Count(english, "\n")) << t;
      // Works on decoded characters, as the digits' code points can't be compared with single
      // UTF-8 bytes.
      for (char32_t c : Shown(t)) EXPECT_FALSE(c >= 0x660 && c <= 0x669) << "Western digits: " << t;
    }
  }
}

TEST(AllLanguages, EveryCellIsInItsColumnsScript) {
  for (const Cell& cell : EveryCell()) {
    for (int i = 0; i < kLanguageCount; ++i) {
      const std::u32string shown = Shown((*cell.text)[static_cast<size_t>(i)]);
      // Letters in the column's script, and words made of letters from any other script.
      int own = 0, names = 0;
      std::u32string word;
      // Closes the run of foreign letters collected so far. An empty run adds nothing, so it can
      // be called after every character.
      auto endWord = [&] {
        names += !word.empty();
        if (!word.empty() && !kLatinWordsAnywhere.count(word))
          ADD_FAILURE() << cell.key << " in " << Lang(i) << ": a word in another script: "
                        << (*cell.text)[static_cast<size_t>(i)];
        word.clear();
      };
      for (char32_t c : shown) {
        // Punctuation ends a word, so "Mizzletrek," is looked up without its comma.
        if (!IsLetter(c)) { endWord(); continue; }
        // A letter of the column's own script ends the word too, which lets a name stand right
        // against Japanese or Chinese text with no space between.
        if (ScriptAllowed(i, ScriptOf(c))) { ++own; endWord(); continue; }
        word += c;
      }
      // A text that ends with a foreign word has no character after it to close the word.
      endWord();
      // A cell that is just "OK" is fine in Russian, where it holds one name and no Cyrillic.
      // Without a name there must be a letter of the script, so digits alone fail.
      if (names == 0) {
        EXPECT_GT(own, 0) << cell.key << " in " << Lang(i) << ": " << (*cell.text)[static_cast<size_t>(i)];
      }
    }
  }
}

TEST(AllLanguages, EveryCellNamesTheGamesThingsWithTheGlossarysWords) {
  for (const Glossary::Term& term : Glossary::Terms()) {
    // The English side of a term is a regular expression and ignores case; the translated forms
    // are plain text.
    const std::regex english(term.english, std::regex::icase | std::regex::ECMAScript);
    int named = 0;
    for (const Cell& cell : EveryCell()) {
      if (!std::regex_search((*cell.text)[kEN], english)) continue;
      ++named;
      // Starts after English, whose forms the glossary doesn't hold, hence the i - 1 below.
      for (int i = 1; i < kLanguageCount; ++i) {
        const std::u32string t = Lower(Shown((*cell.text)[static_cast<size_t>(i)]));
        bool found = false;
        std::u32string forms = Lower(mz::RichTextParser::DecodeUtf8(term.forms[static_cast<size_t>(i - 1)]));
        // Walks the forms split at "|". For "ab|cd" it tries positions 0 to 2, then 3 to 5, and
        // stops as the next start, 6, is past the size of 5.
        for (size_t at = 0; at <= forms.size() && !found;) {
          size_t bar = std::min(forms.find(U'|', at), forms.size());
          // A form is found inside longer words too, so a stem covers its endings. An empty form,
          // as a trailing bar would make, is found in every text and would switch the check off
          // for that language.
          found = t.find(forms.substr(at, bar - at)) != std::u32string::npos;
          at = bar + 1;
        }
        EXPECT_TRUE(found) << cell.key << " in " << Lang(i) << " names \"" << term.english << "\" without \""
                           << term.forms[static_cast<size_t>(i - 1)] << "\": " << (*cell.text)[static_cast<size_t>(i)];
      }
    }
    // Fails for a term no English text matches, since its translations would otherwise go
    // unchecked without notice.
    EXPECT_GT(named, 0) << term.english << " is in no text";
  }
}

TEST(AllLanguages, EveryCharacterHasAGlyphInTheLanguagesFonts) {
  for (int i = 0; i < kLanguageCount; ++i) {
    // Both roles are tried with every cell, so a text can move from one font to the other without
    // losing characters.
    for (mz::FontRole role : {mz::FontRole::kA, mz::FontRole::kB}) {
      const auto font = mz::Font::ForLanguage(Lang(i), role);
      // A set, so that each missing character is listed once and in code point order however many
      // cells use it.
      std::set<char32_t> missing;
      for (const Cell& cell : EveryCell())
        for (char32_t c : Shown((*cell.text)[static_cast<size_t>(i)]))
          if (c != '\n' && !font->FaceFor(c)->Has(c)) missing.insert(c);  // FaceFor falls back to the primary
      std::string list;
      for (char32_t c : missing) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
        list += hex;
      }
      EXPECT_TRUE(missing.empty()) << Lang(i) << " " << font->name() << " has no glyph for" << list;
    }
  }
}

/// The first number of a text as the language writes it ("50 000", "50.000", "50,000"), or -1.
long long FirstNumber(const std::string& text) {
  long long value = -1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // The first digit replaces the -1; each later one shifts the value by ten.
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      continue;
    }
    if (value < 0) continue;
    // The no-break space takes two bytes in UTF-8. An ordinary space is no separator and ends the
    // number.
    size_t sep = c == ',' || c == '.' ? 1 : text.compare(i, 2, "\u00A0") == 0 ? 2 : 0;
    // A separator counts only with a digit right after it, so the full stop in "300." ends the
    // number. The size of the groups isn't checked: "1.5" would read as 15.
    if (sep == 0 || i + sep >= text.size() || text[i + sep] < '0' || text[i + sep] > '9') break;
    i += sep - 1;
  }
  return value;
}

TEST(LanguageTask, EachTaskTextHoldsItsTargetInEveryLanguage) {
  const auto& tasks = LanguageTask::taskContent();
  for (int t = 0; t < TaskData::kTaskCount; ++t) {
    // The boat task counts the boat a player starts with: "Unlock 5 Speedboats" ends at 6 owned.
    const long long target = t == 121 ? 5 : std::llround(TaskData::targetTask[static_cast<size_t>(t)]);
    for (int i = 0; i < kLanguageCount; ++i) {
      const std::string& text = tasks[static_cast<size_t>(t)][static_cast<size_t>(i)];
      const long long written = FirstNumber(text);
      // Tasks without a number ("Beat Your High Score") have the target 1.
      EXPECT_TRUE(written == target || (written < 0 && target == 1)) << t << " in " << Lang(i) << ": " << text;
    }
  }
  // Pins the number the exception for task 121 rests on; if this target changes, the 5 above has
  // to be looked at again.
  EXPECT_EQ(TaskData::targetTask[121], 6);
}

TEST(LanguageTask, NumbersTakeTheLanguagesGroupingAndPlural) {
  const auto& tasks = LanguageTask::taskContent();
  struct Case {
    int task;
    int lang;
    const char* text;
  };
  // The rows cover the grouping signs (comma, full stop, no-break space, and none in the French
  // 1000) and the Russian noun forms, which differ after 2 and after 100.
  const Case cases[] = {
      {53, kEN, "Spend 50,000 diamonds"},
      {64, kEN, "Spend 80,000 diamonds"},  // "coins" elsewhere in the game are diamonds
      {53, kRU, "Потрать 50\u00A0000 алмазов"},
      {57, kRU, "Подбери 2 ключа"},
      {21, kRU, "Подбери 3 магнита"},
      {0, kRU, "Собери 100 алмазов"},
      {148, kDE, "Erziele 1.500.000 Punkte in einem Lauf"},
      {4, kDE, "Nutze 1 Hoverboard"},
      {4, kFR, "Utilisez 1 hoverboard"},
      {1, kFR, "Marquez 1000 points en une course"},
      {3, kSA, "اقفز 20 مرة"},
      {57, kSA, "التقط 2 مفتاحًا"},
      {21, kSA, "التقط 3 مغناطيسات"},
      {94, kJP, "ダイヤを2,000,000個使う"},
      {70, kVN, "Thu thập 15.000 kim cương"},
      {20, kCN, "购买1个神秘宝箱"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tasks[static_cast<size_t>(c.task)][static_cast<size_t>(c.lang)], c.text) << c.task << " " << Lang(c.lang);
}

TEST(AllLanguages, BuiltTextsCarryTheNameAndTheInvitationBonus) {
  for (int i = 0; i < kLanguageCount; ++i) {
    SCOPED_TRACE(Lang(i));
    // The title is the bare name in each column, which is why the same-as-English list holds it
    // for all the other languages.
    EXPECT_EQ(AllLanguages::notifiTitle()[static_cast<size_t>(i)], AllLanguages::gameName);
    EXPECT_NE(AllLanguages::menuInforDetail()[static_cast<size_t>(i)].find(AllLanguages::gameName), std::string::npos);
    EXPECT_NE(AllLanguages::menuInforEnd()[static_cast<size_t>(i)].find(AllLanguages::gameName), std::string::npos);
    // Reads the raw text with its tags, so a digit inside a colour tag before the bonus would be
    // taken for it.
    EXPECT_EQ(FirstNumber(AllLanguages::menuNoteInvite()[static_cast<size_t>(i)]), 300);
  }
  EXPECT_EQ(AllLanguages::menuNoteInvite()[kEN],
            "Send out invitations to your friends <color=green>(300 diamonds/ friend)</color>. The more friends you "
            "invite, the more diamonds you will get.");
  EXPECT_EQ(AllLanguages::menuInforDetail()[kEN], "Mizzletrek is a fun, addicting, endless running game.");
  // The spaces around the score come from the joining code; the start and end texts must not bring
  // their own.
  EXPECT_EQ(AllLanguages::menuInforStart[kEN] + " 1234 " + AllLanguages::menuInforEnd()[kEN],
            "I scored 1234 points, in Mizzletrek, what about you?");
}

TEST(AllLanguages, LanguageCodesFindSupportedLanguages) {
  // The lookup minds the case, and -1 stands for no column. "US" and "Null", which ToCountryCode
  // can return, both give -1, so its result can't be used as an index unchecked.
  const std::pair<const char*, int> cases[] = {{"EN", 0}, {"RU", 1}, {"DE", 3}, {"SA", 6}, {"JP", 7}, {"VN", 10},
                                               {"US", -1}, {"en", -1}, {"", -1}, {"Null", -1}};
  for (auto [code, index] : cases) EXPECT_EQ(AllLanguages::SupportedIndexOf(code), index) << code;
  EXPECT_EQ(AllLanguages::listLanguage[3], "Deutsch") << "the language's own name for itself";
}

TEST(AllLanguages, FontsAreEmptyUntilTheResourceListFillsThem) {
  // Holds only while nothing run earlier in the same process has filled the fonts.
  EXPECT_EQ(AllLanguages::FontA(0), nullptr);
  EXPECT_EQ(AllLanguages::FontB(42), nullptr);
}

TEST(ToCountryCode, DeviceLanguagesMapToTheCodesOfTheTable) {
  using L = mz::SystemLanguage;
  // The codes are checked as the table has them, and they aren't all ISO codes: Greek gives "JR".
  // Basque shares "US" with English, so a code doesn't lead back to one language.
  const std::pair<L, const char*> cases[] = {
      {L::English, "US"},  {L::Czech, "HK"},        {L::Greek, "JR"},          {L::Bulgarian, "BJ"},
      {L::Faroese, "FU"},  {L::SerboCroatian, "SP"}, {L::Basque, "US"},        {L::Dutch, "BE"},
      {L::Japanese, "JP"}, {L::ChineseSimplified, "CN"}, {L::Vietnamese, "VN"}, {L::Hindi, "Null"},
      {L::Unknown, "Null"}};
  for (auto [language, code] : cases) EXPECT_EQ(ToCountryCode(language), code) << static_cast<int>(language);
}

}  // namespace

// ---- the language badges ------------------------------------------------------------------------

namespace {

TEST(LanguageBadges, EachLanguageGetsADiscOfItsOwnColourWithItsLettersOnIt) {
  const auto badges = LanguageBadges::Make(64);
  ASSERT_EQ(badges.size(), static_cast<size_t>(AllLanguages::kLanguageCount));
  std::vector<uint32_t> centres;
  for (size_t i = 0; i < badges.size(); ++i) {
    SCOPED_TRACE(AllLanguages::listLangShort[i]);
    ASSERT_TRUE(badges[i] && badges[i]->texture);
    const mz::UiTexture& t = *badges[i]->texture;
    ASSERT_EQ(t.width(), 64);
    const auto& px = t.pixels();
    // Four bytes a pixel, row after row: pixel (32, 4) starts at byte (4 * 64 + 32) * 4 = 1152,
    // and its alpha is at [3].
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
    // The corner is about 45 pixels from the centre, beyond the radius of 32 that fits the
    // texture.
    EXPECT_EQ(at(0, 0)[3], 0) << "outside the disc is clear";
    EXPECT_EQ(at(32, 4)[3], 255) << "inside it is opaque";
    int white = 0;  // letter pixels: near white, in the middle of the disc
    for (int y = 16; y < 48; ++y)
      for (int x = 8; x < 56; ++x)
        white += at(x, y)[0] > 235 && at(x, y)[1] > 235 && at(x, y)[2] > 235;
    EXPECT_GT(white, 20) << "the letters are drawn";
    // Near the rim and outside the rows searched for letters, so the sample is the disc's colour
    // and not a white stroke.
    const uint8_t* edge = at(32, 3);
    // Packs red, green and blue into one number, which makes the colours easy to sort and compare.
    centres.push_back(static_cast<uint32_t>(edge[0]) << 16 | static_cast<uint32_t>(edge[1]) << 8 | edge[2]);
  }
  // std::unique only drops equal neighbours, so the colours must be sorted for two equal ones to
  // meet.
  std::sort(centres.begin(), centres.end());
  EXPECT_EQ(std::unique(centres.begin(), centres.end()), centres.end()) << "every language has its own colour";
}

}  // namespace
