#pragma once
// Calendar arithmetic in UTC: ISO weeks (Monday 00:00 to Monday 00:00) and calendar days. Pure
// functions of a Unix time, valid for any time including before 1970.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mz::server {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

/// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int year, int month, int day);
/// The date of a day number (days since 1970-01-01).
CivilDate CivilFromDays(int64_t days);
/// The day number of a Unix time, rounded towards the past.
int64_t DayNumber(int64_t unixSeconds);

/// The ISO week a moment falls in.
struct WeekInfo {
  int isoYear = 1970;
  int isoWeek = 1;            // 1..53
  int weekKey = 197001;       // isoYear * 100 + isoWeek: grows with time, names the week in storage
  int64_t startSeconds = 0;   // Monday 00:00 UTC that opens the week
  int64_t secondsLeft = 0;    // until the next Monday 00:00 UTC, 1..604800
};

WeekInfo WeekOf(int64_t unixSeconds);
/// The Monday 00:00 UTC that opens the week named by a week key; nullopt when the key names no week.
std::optional<int64_t> WeekStartOfKey(int weekKey);

/// A day as the number YYYYMMDD, the form used in mission records and operator commands.
int DayKeyOfDays(int64_t days);
/// Parses "YYYY-MM-DD" into a day number; nullopt unless it is a real date.
std::optional<int64_t> ParseIsoDate(std::string_view text);
/// "YYYY-MM-DD" of a day number.
std::string FormatIsoDate(int64_t days);

}  // namespace mz::server
