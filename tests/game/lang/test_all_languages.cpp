// The text table: every text in all 11 languages, with the placeholders and colour tags of the
// English text kept.
#include <gtest/gtest.h>

#include <string>

#include "game/lang/all_languages.h"
#include "game/lang/language_task.h"
#include "game/state/country_code.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::vector<AllLanguages::NamedText> Everything() {
  auto all = AllLanguages::EveryText();
  all.push_back({"taskTitleBonus", &LanguageTask::taskTitleBonus});
  return all;
}

TEST(AllLanguages, EveryTextIsWrittenInEveryLanguage) {
  for (const auto& [key, text] : Everything()) {
    const std::string& english = (*text)[0];
    int translated = 0;
    for (int i = 0; i < AllLanguages::kLanguageCount; ++i) {
      const std::string& t = (*text)[static_cast<size_t>(i)];
      EXPECT_FALSE(t.empty()) << key << " in " << AllLanguages::listLanguage[static_cast<size_t>(i)];
      EXPECT_EQ(Count(t, "?"), Count(english, "?")) << key << " [" << i << "]";
      EXPECT_EQ(Count(t, "<color"), Count(english, "<color")) << key << " [" << i << "]";
      EXPECT_EQ(Count(t, "</color>"), Count(english, "</color>")) << key << " [" << i << "]";
      EXPECT_EQ(Count(t, "\n"), Count(english, "\n")) << key << " [" << i << "]";
      translated += i > 0 && t != english;
    }
    EXPECT_EQ(translated, AllLanguages::kLanguageCount - 1) << key << " is not translated everywhere";
  }
}

TEST(AllLanguages, LanguageCodesFindSupportedLanguages) {
  const std::pair<const char*, int> cases[] = {{"EN", 0}, {"RU", 1}, {"DE", 3}, {"SA", 6}, {"JP", 7}, {"VN", 10},
                                               {"US", -1}, {"en", -1}, {"", -1}, {"Null", -1}};
  for (auto [code, index] : cases) EXPECT_EQ(AllLanguages::SupportedIndexOf(code), index) << code;
  EXPECT_EQ(AllLanguages::listLanguage[3], "Deutsch") << "the language's own name for itself";
}

TEST(AllLanguages, FontsAreEmptyUntilTheResourceListFillsThem) {
  EXPECT_EQ(AllLanguages::FontA(0), nullptr);
  EXPECT_EQ(AllLanguages::FontB(42), nullptr);
}

TEST(ToCountryCode, DeviceLanguagesMapToTheCodesOfTheTable) {
  using L = mz::SystemLanguage;
  const std::pair<L, const char*> cases[] = {
      {L::English, "US"},  {L::Czech, "HK"},        {L::Greek, "JR"},          {L::Bulgarian, "BJ"},
      {L::Faroese, "FU"},  {L::SerboCroatian, "SP"}, {L::Basque, "US"},        {L::Dutch, "BE"},
      {L::Japanese, "JP"}, {L::ChineseSimplified, "CN"}, {L::Vietnamese, "VN"}, {L::Hindi, "Null"},
      {L::Unknown, "Null"}};
  for (auto [language, code] : cases) EXPECT_EQ(ToCountryCode(language), code) << static_cast<int>(language);
}

}  // namespace
