/*
 * Converts between Unix seconds, day numbers, calendar dates and ISO weeks, with the day number as
 * the common form. Seconds are floored to a day, the day is moved to the Monday and Thursday of
 * its week, and the Thursday's date gives the ISO year and week. The parsers work the other way
 * and check their result by converting it back.
 */
#include "server/core/week_clock.h"

#include <charconv>
#include <cstdio>


namespace mz::server {

namespace {
constexpr int64_t kSecondsPerDay = 86400;

// C++ division truncates towards zero: -1 / 86400 is 0, which would put the last second of 1969
// into day 0. The correction gives -1.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }
}  // namespace

// Howard Hinnant's civil-date algorithms: exact for the whole proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (month + 9) % 12;
  // With March as month 0, the fraction gives the days before a month: for April, mp = 1 and (153
  // + 2) / 5 = 31.
  const int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999, which gives year 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

int64_t DayNumber(int64_t unixSeconds) { return FloorDiv(unixSeconds, kSecondsPerDay); }

WeekInfo WeekOf(int64_t unixSeconds) {
  const int64_t days = DayNumber(unixSeconds);
  // 1970-01-01 was a Thursday; ISO weekdays run Monday = 0 .. Sunday = 6 here.
  const int64_t weekday = FloorMod(days + 3, 7);
  const int64_t monday = days - weekday;
  // The ISO year of a week is the year of its Thursday.
  const int64_t thursday = monday + 3;
  const CivilDate thursdayDate = CivilFromDays(thursday);
  // Friday 2021-01-01 has its Thursday on 2020-12-31, 365 days after the start of 2020; 365 / 7 +
  // 1 = 53, so the key is 202053.
  const int64_t yearStart = DaysFromCivil(thursdayDate.year, 1, 1);
  WeekInfo info;
  info.isoYear = thursdayDate.year;
  info.isoWeek = static_cast<int>((thursday - yearStart) / 7 + 1);
  info.weekKey = info.isoYear * 100 + info.isoWeek;
  info.startSeconds = monday * kSecondsPerDay;
  info.secondsLeft = info.startSeconds + 7 * kSecondsPerDay - unixSeconds;
  return info;
}

std::optional<int64_t> WeekStartOfKey(int weekKey) {
  const int year = weekKey / 100;
  const int week = weekKey % 100;
  if (week < 1 || week > 53) return std::nullopt;
  // Week 1 holds January 4th.
  const WeekInfo first = WeekOf(DaysFromCivil(year, 1, 4) * kSecondsPerDay);
  const int64_t start = first.startSeconds + static_cast<int64_t>(week - 1) * 7 * kSecondsPerDay;
  // Not every year has a week 53. Key 202153 leads to Monday 2022-01-03, whose own key is 202201,
  // so it is refused.
  if (WeekOf(start).weekKey != weekKey) return std::nullopt;
  return start;
}

int DayKeyOfDays(int64_t days) {
  const CivilDate date = CivilFromDays(days);
  return date.year * 10000 + date.month * 100 + date.day;
}

std::optional<int64_t> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t from, size_t length) -> std::optional<int> {
    int value = 0;
    const char* begin = text.data() + from;
    // Digits are checked first because from_chars would accept a minus sign and stop quietly at a
    // stray character.
    for (size_t i = 0; i < length; ++i) {
      if (begin[i] < '0' || begin[i] > '9') return std::nullopt;
    }
    std::from_chars(begin, begin + length, value);
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const int64_t days = DaysFromCivil(*year, *month, *day);
  const CivilDate back = CivilFromDays(days);
  // A day past the end of its month rolls over: 2023-02-30 comes back as March 2, and the mismatch
  // refuses it.
  if (back.month != *month || back.day != *day) return std::nullopt;
  return days;
}

std::string FormatIsoDate(int64_t days) {
  const CivilDate date = CivilFromDays(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace mz::server
