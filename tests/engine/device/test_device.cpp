/*
 * Checks that dates and seconds convert into each other, that the clock can be pinned and shifted,
 * that locale text picks a language, that the device identifier keeps its form, and which
 * addresses reach the browser opener. The clock, language, identifier and opener overrides, like
 * the environment variables, belong to the whole process. Tests therefore clear or restore what
 * they set before they end, or a later test would read the leftover value instead of the real
 * source.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

namespace mz {
namespace {

// ---- DateTime -----------------------------------------------------------------------------------

struct CivilCase {
  DateTime when;
  int64_t seconds;  // since 1970-01-01 00:00
  int dayOfWeek;    // 0 Sunday
};

class DateTimeCivil : public ::testing::TestWithParam<CivilCase> {};

// Both directions are compared with a literal from the table, so an error that cancels out in a
// round trip still shows.
TEST_P(DateTimeCivil, ConvertsBothWaysAndKnowsTheWeekday) {
  const CivilCase& c = GetParam();
  EXPECT_EQ(c.when.ToSeconds(), c.seconds);
  EXPECT_EQ(DateTime::FromSeconds(c.seconds), c.when);
  EXPECT_EQ(c.when.DayOfWeek(), c.dayOfWeek);
  // The day number floors, also before 1970.
  int64_t day = c.seconds >= 0 ? c.seconds / 86400 : -((-c.seconds + 86399) / 86400);
  // C++ division truncates toward zero, so the negative branch rounds the magnitude up: -1 s gives
  // -((1 + 86399) / 86400) = -1, where plain division would give 0. An exact midnight is not
  // pushed a day further: -2203891200 s gives -25508.
  EXPECT_EQ(c.when.DayNumber(), day);
}

// Neighbouring rows pin the borders: 1704067199 and 1704067200 are one second apart yet fall on
// Sunday and Monday, and the two 2100 rows are exactly 86400 s apart, which leaves no room for a
// Feb 29.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTimeCivil,
    ::testing::Values(CivilCase{{1970, 1, 1, 0, 0, 0}, 0, 4},
                      CivilCase{{1969, 12, 31, 23, 59, 59}, -1, 3},
                      CivilCase{{1900, 3, 1, 0, 0, 0}, -2203891200, 4},        // 1900 has no Feb 29
                      CivilCase{{2000, 2, 29, 12, 0, 0}, 951825600, 2},       // 2000 has one
                      CivilCase{{2000, 3, 1, 0, 0, 0}, 951868800, 3},
                      CivilCase{{2023, 12, 31, 23, 59, 59}, 1704067199, 0},   // year boundary
                      CivilCase{{2024, 1, 1, 0, 0, 0}, 1704067200, 1},
                      CivilCase{{2024, 2, 29, 23, 59, 59}, 1709251199, 4},
                      CivilCase{{2038, 1, 19, 3, 14, 8}, 2147483648, 2},      // past 32-bit seconds
                      CivilCase{{2100, 2, 28, 0, 0, 0}, 4107456000, 0},       // 2100 has no Feb 29
                      CivilCase{{2100, 3, 1, 0, 0, 0}, 4107542400, 1}));

TEST(DateTime, EverySecondAroundLeapDaysAndNewYearRoundTrips) {
  // Dense walk over the hours that are easiest to get wrong: month and year ends.
  for (int64_t start : {DateTime{2024, 2, 28}.ToSeconds(), DateTime{1999, 12, 31}.ToSeconds(),
                        DateTime{1969, 12, 31}.ToSeconds(), DateTime{2100, 2, 28}.ToSeconds()}) {
    // Starts one second before the walk, so the first comparison already crosses a midnight.
    DateTime prev = DateTime::FromSeconds(start - 1);
    // Two days from each start cover both sides of the month or year end. A step of 7 s shares no
    // factor with 60, so the walk reaches every second of the minute.
    for (int64_t s = start; s < start + 2 * 86400; s += 7) {
      DateTime d = DateTime::FromSeconds(s);
      ASSERT_EQ(d.ToSeconds(), s);
      ASSERT_GE(d.month, 1);
      ASSERT_LE(d.month, 12);
      ASSERT_GE(d.day, 1);
      ASSERT_LE(d.day, 31);
      // The day may fall only when the month or year has moved on: Feb 29 to Mar 1 passes by the
      // month, Dec 31 to Jan 1 by the year alone.
      ASSERT_TRUE(d.year > prev.year || d.month > prev.month || d.day >= prev.day);
      prev = d;
    }
  }
}

// ---- the clock ----------------------------------------------------------------------------------

TEST(DeviceClock, FixedTimeAndOffsetAddUp) {
  device::SetNow(DateTime{2024, 12, 31, 23, 0, 0});
  device::SetClockOffset(0);
  EXPECT_EQ(device::Now(), (DateTime{2024, 12, 31, 23, 0, 0}));
  // The offset is in seconds and is added to the pinned time too: 23:00 plus 3600 s carries
  // through day, month and year.
  device::SetClockOffset(3600);
  EXPECT_EQ(device::Now(), (DateTime{2025, 1, 1, 0, 0, 0}));
  device::SetNow(std::nullopt);
  device::SetClockOffset(0);
}

// ---- language -----------------------------------------------------------------------------------

struct LocaleCase {
  const char* locale;
  SystemLanguage language;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, MapsLocaleTextToLanguage) {
  EXPECT_EQ(device::LanguageFromLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Letter case, '-' or '_', and an encoding or '@' suffix make no difference to the language. For
// Chinese the region decides: TW and HK give the traditional script, CN or no region the
// simplified one.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLanguage,
    ::testing::Values(LocaleCase{"pt_BR.UTF-8", SystemLanguage::Portuguese},
                      LocaleCase{"zh_TW", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh-tw", SystemLanguage::ChineseTraditional},
                      LocaleCase{"zh_CN", SystemLanguage::ChineseSimplified},
                      LocaleCase{"zh", SystemLanguage::ChineseSimplified},
                      LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian},
                      LocaleCase{"de_DE@euro", SystemLanguage::German},
                      LocaleCase{"EN_us", SystemLanguage::English},
                      LocaleCase{"nb_NO.UTF-8", SystemLanguage::Norwegian},
                      LocaleCase{"iw_IL", SystemLanguage::Hebrew},
                      LocaleCase{"C", SystemLanguage::Unknown},
                      LocaleCase{"C.UTF-8", SystemLanguage::Unknown},
                      LocaleCase{"POSIX", SystemLanguage::Unknown},
                      LocaleCase{"", SystemLanguage::Unknown},
                      LocaleCase{"xx_YY", SystemLanguage::Unknown}));

// Sets the locale variables for one case and puts the old ones back.
class LocaleEnv {
 public:
  // Clears all four variables so that the settings of the machine running the test cannot decide a
  // case. The old text is copied because later changes to the environment may invalidate the
  // pointer from getenv.
  LocaleEnv() {
    for (const char* v : kVars) {
      const char* old = std::getenv(v);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(v);
    }
  }
  ~LocaleEnv() {
    for (size_t i = 0; i < std::size(kVars); ++i) {
      // A variable that was unset is removed again; setting it to an empty string would not be the
      // same state.
      if (saved_[i])
        setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
  }
  static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

 private:
  // Entry i belongs to kVars[i]; nullopt means the variable was not set.
  std::vector<std::optional<std::string>> saved_;
};

TEST(SystemLanguage, ReadsTheLocaleVariablesInOrderAndFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lang;
    SystemLanguage expected;
  } cases[] = {
      {"fr:de", nullptr, "es_ES.UTF-8", SystemLanguage::French},  // first of a LANGUAGE list
      {nullptr, "it_IT", "es_ES.UTF-8", SystemLanguage::Italian},
      {nullptr, nullptr, "ja_JP.UTF-8", SystemLanguage::Japanese},
      {nullptr, "C", "ko_KR", SystemLanguage::Korean},  // "C" says nothing; the next one counts
      {nullptr, nullptr, "C.UTF-8", SystemLanguage::English},
      {nullptr, nullptr, nullptr, SystemLanguage::English},
  };
  // An override would hide the environment, so it is dropped before the cases run.
  device::SetSystemLanguage(std::nullopt);
  for (const Case& c : cases) {
    // Made anew in each round, so variables set by the previous case are gone. The language must
    // be read afresh on each call for the cases to differ.
    LocaleEnv env;
    if (c.language) setenv("LANGUAGE", c.language, 1);
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lang) setenv("LANG", c.lang, 1);
    EXPECT_EQ(device::GetSystemLanguage(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
  }
  device::SetSystemLanguage(SystemLanguage::Thai);
  EXPECT_EQ(device::GetSystemLanguage(), SystemLanguage::Thai);
  device::SetSystemLanguage(std::nullopt);
}

// ---- identifier ---------------------------------------------------------------------------------

TEST(DeviceIdentifier, IsSixteenCharactersOfTheAlphabetAndStable) {
  constexpr std::string_view kAlphabet =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;";
  ASSERT_EQ(kAlphabet.size(), 67u);
  device::SetUniqueIdentifier(std::nullopt);
  std::string id = device::UniqueIdentifier();
  ASSERT_EQ(id.size(), 16u);
  for (char ch : id) EXPECT_NE(kAlphabet.find(ch), std::string_view::npos) << "'" << ch << "' in " << id;
  EXPECT_EQ(device::UniqueIdentifier(), id);
  // Derived again from scratch, it is the same text: it does not depend on the run.
  device::SetUniqueIdentifier(std::nullopt);
  EXPECT_EQ(device::UniqueIdentifier(), id);

  // An identifier set by hand comes back unchanged, though this one has 14 characters rather than
  // 16.
  device::SetUniqueIdentifier("fixed-for-test");
  EXPECT_EQ(device::UniqueIdentifier(), "fixed-for-test");
  device::SetUniqueIdentifier(std::nullopt);
}

}  // namespace
}  // namespace mz

// ---- the browser ----------------------------------------------------------------------------------

namespace mz {
namespace {

TEST(OpenUrl, OnlyWebAndFileAddressesGoToTheOpener) {
  std::vector<std::string> opened;
  device::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/privacy", true}, {"http://127.0.0.1:8080/", true}, {"file:///usr/share/doc/x.html", true},
      {"javascript:alert(1)", false},        {"-h", false},                     {"/etc/passwd", false},
      {"https://a.org/\nb", false},          {"", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(device::OpenUrl(url), ok) << url;
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "http://127.0.0.1:8080/",
                                              "file:///usr/share/doc/x.html"}));
  // The opener holds a reference to the local list, so it must go before the list does; the next
  // test also needs the desktop opener back.
  device::SetUrlOpener(nullptr);
}

TEST(OpenUrl, TheDesktopOpenerGetsTheAddressAsOneArgumentWithNoShellBetween) {
  // A stand-in xdg-open first on PATH writes its arguments, one a line, and nothing else runs.
  std::string dir = testing::TempDir() + "mz-opener-XXXXXX";
  // mkdtemp replaces the X's in place, so dir holds the real name from here on.
  ASSERT_TRUE(mkdtemp(dir.data()));
  const std::string log = dir + "/args.txt";
  {
    // The inner scope closes the file before it is run; until then its text may be unwritten and
    // the system may refuse to execute it.
    std::ofstream script(dir + "/xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log << "'; done\n";
  }
  std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
  // The space, ';', '$( )' and '&' all mean something to a shell: one would cut the address short
  // or run touch and create the marker file.
  const std::string url = "file:///tmp/a b;$(touch " + dir + "/pwned)&.html";
  EXPECT_TRUE(device::OpenUrl(url));
  setenv("PATH", oldPath.c_str(), 1);
  std::string got;
  // Waits at most 200 times 10 ms, about 2 s, and stops at the first line read.
  for (int i = 0; i < 200 && got.empty(); ++i) {  // the opener runs on its own; wait for its line
    std::ifstream in(log);
    std::getline(in, got);
    if (got.empty()) usleep(10000);
  }
  EXPECT_EQ(got, url);
  EXPECT_FALSE(std::filesystem::exists(dir + "/pwned")) << "nothing of the address ran";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mz
