// The text table: every text in all 11 languages, with the placeholders and colour tags of the
// English text kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_texture.h"
#include "game/lang/all_languages.h"
#include "game/lang/language_badges.h"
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
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0) << "outside the disc is clear";
    EXPECT_EQ(at(32, 4)[3], 255) << "inside it is opaque";
    int white = 0;  // letter pixels: near white, in the middle of the disc
    for (int y = 16; y < 48; ++y)
      for (int x = 8; x < 56; ++x)
        white += at(x, y)[0] > 235 && at(x, y)[1] > 235 && at(x, y)[2] > 235;
    EXPECT_GT(white, 20) << "the letters are drawn";
    const uint8_t* edge = at(32, 3);
    centres.push_back(static_cast<uint32_t>(edge[0]) << 16 | static_cast<uint32_t>(edge[1]) << 8 | edge[2]);
  }
  std::sort(centres.begin(), centres.end());
  EXPECT_EQ(std::unique(centres.begin(), centres.end()), centres.end()) << "every language has its own colour";
}

}  // namespace
