/*
 * Checks the calendar arithmetic behind weeks and daily records with fixed dates, without a
 * service or a store. All times are UTC, and a week runs from Monday 00:00 to the next.
 */
#include <gtest/gtest.h>

#include "server/core/week_clock.h"
#include "server_fixture.h"

namespace mz::server {
namespace {

using testing::At;

TEST(WeekClock, IsoWeeksAcrossYearEnds) {
  struct Case {
    int year, month, day;
    int isoYear, isoWeek;
  };
  // An ISO week belongs to the year that holds its Thursday. So Sunday 2021-01-03 is still week 53
  // of 2020, key 202053, and Monday 2024-12-30 already opens week 1 of 2025. The 1969 date lies
  // before the epoch and checks rounding for negative times.
  const Case cases[] = {
      {1970, 1, 1, 1970, 1},    {2020, 12, 31, 2020, 53}, {2021, 1, 3, 2020, 53}, {2021, 1, 4, 2021, 1},
      {2024, 12, 29, 2024, 52}, {2024, 12, 30, 2025, 1},  {2025, 2, 12, 2025, 7}, {2026, 12, 31, 2026, 53},
      {2008, 12, 29, 2009, 1},  {1969, 12, 29, 1970, 1},
  };
  for (const Case& c : cases) {
    const WeekInfo week = WeekOf(At(c.year, c.month, c.day));
    EXPECT_EQ(week.isoYear, c.isoYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(week.isoWeek, c.isoWeek) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(week.weekKey, c.isoYear * 100 + c.isoWeek);
  }
}

TEST(WeekClock, SecondsLeftRunToMondayMidnightUtc) {
  const WeekInfo monday = WeekOf(At(2025, 2, 10, 0, 0, 0));
  // On the first second the whole week is left, so the value runs from 604800 down to 1 and does
  // not reach 0.
  EXPECT_EQ(monday.secondsLeft, 7 * 86400);
  EXPECT_EQ(monday.startSeconds, At(2025, 2, 10, 0, 0, 0));
  const WeekInfo sunday = WeekOf(At(2025, 2, 16, 23, 59, 59));
  EXPECT_EQ(sunday.secondsLeft, 1);
  EXPECT_EQ(sunday.weekKey, monday.weekKey);
  EXPECT_EQ(WeekOf(At(2025, 2, 17, 0, 0, 0)).weekKey, 202508);
}

TEST(WeekClock, WeekKeysNameRealWeeksOnly) {
  EXPECT_EQ(WeekStartOfKey(202507), At(2025, 2, 10, 0, 0, 0));
  EXPECT_EQ(WeekStartOfKey(202053), At(2020, 12, 28, 0, 0, 0));
  EXPECT_FALSE(WeekStartOfKey(202453));  // 2024 has 52 ISO weeks
  // Week numbers start at 1.
  EXPECT_FALSE(WeekStartOfKey(202500));
}

TEST(WeekClock, ParsesOnlyRealDates) {
  // 2024 is a leap year; the same day in 2023 is refused below.
  EXPECT_EQ(ParseIsoDate("2024-02-29"), DaysFromCivil(2024, 2, 29));
  EXPECT_EQ(FormatIsoDate(*ParseIsoDate("1999-12-31")), "1999-12-31");
  for (const char* bad : {"2023-02-29", "2024-13-01", "2024-00-10", "24-01-01", "2024-1-01", "2024/01/01", ""}) {
    EXPECT_FALSE(ParseIsoDate(bad)) << bad;
  }
  EXPECT_EQ(DayKeyOfDays(DaysFromCivil(2025, 3, 9)), 20250309);
}

}  // namespace
}  // namespace mz::server
