/*
 * Picks the moment of the next reminder and hands it to the device's notifications. Start cancels
 * the pending reminder, NextReminder walks the week table from minDate days ahead, reading each
 * row's text with ReadTimeOfDay, and the resulting delay is scheduled with a title and text in the
 * language current at that moment. The helpers are static and do not read the clock themselves, so
 * their results depend only on their arguments and, for NextReminder, the local time zone.
 */
#include "game/services/call_notifications.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "engine/core/field_visitor.h"
#include "engine/device/device.h"
#include "engine/device/local_notifications.h"
#include "game/lang/all_languages.h"
#include "game/state/debug_controller.h"
#include "game/state/modules.h"

void DayOfWeek::Visit(mz::FieldVisitor& v) {
  v("dayName", dayName);
  v("alowRemind", alowRemind);
  v("time", time);
}

void CallNotifications::Visit(mz::FieldVisitor& v) {
  v.BeginStruct("dayOfWeek");
  for (size_t i = 0; i < dayOfWeek.size(); ++i) v(std::to_string(i).c_str(), dayOfWeek[i]);
  v.EndStruct();
  v("minDate", minDate);
  v("timeDelay", timeDelay);
  v("loopRemind", loopRemind);
}

CallNotifications::Week CallNotifications::DefaultWeek() {
  // In the order of tm_wday, which NextReminder uses to index the table.
  const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  Week week;
  for (size_t i = 0; i < week.size(); ++i) {
    week[i].dayName = names[i];
    week[i].alowRemind = true;
    week[i].time = i == 0 || i == 6 ? "10:30" : "18:30";
  }
  return week;
}

std::optional<int> CallNotifications::ReadTimeOfDay(const std::string& text) {
  std::string s = text;
  // A date in front ("2020-01-01 18:30", "2020-01-01T18:30:00") says nothing about the time of day.
  if (int y, m, d, used = 0; std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) == 3 && used == 10 &&
                             s.size() > 10 && (s[10] == ' ' || s[10] == 'T'))
    s = s.substr(11);
  int h = 0, min = 0, sec = 0, used = 0;
  // %n stores how many characters were read and is not counted in the result, so 2 means that both
  // hour and minutes were found.
  if (std::sscanf(s.c_str(), "%2d:%2d%n", &h, &min, &used) != 2) return std::nullopt;
  size_t at = static_cast<size_t>(used);
  if (at < s.size() && s[at] == ':') {
    int more = 0;
    if (std::sscanf(s.c_str() + at, ":%2d%n", &sec, &more) != 1 || more != 3) return std::nullopt;
    at += 3;
  }
  std::string rest = s.substr(at);
  // With nothing but spaces left, find_first_not_of returns npos and the erase empties the string,
  // so trailing spaces are accepted.
  rest.erase(0, rest.find_first_not_of(' '));
  for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (rest == "AM" || rest == "PM") {
    if (h < 1 || h > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12
    // and 6 PM gives 18.
    h = h % 12 + (rest == "PM" ? 12 : 0);
  } else if (!rest.empty()) {
    return std::nullopt;
  }
  if (h < 0 || h > 23 || min < 0 || min > 59 || sec < 0 || sec > 59) return std::nullopt;
  return h * 3600 + min * 60 + sec;
}

std::optional<CallNotifications::Moment> CallNotifications::NextReminder(const Week& week, int minDate,
                                                                         int64_t nowUtc) {
  const std::time_t now = static_cast<std::time_t>(nowUtc);
  std::tm today{};
  localtime_r(&now, &today);
  const int first = std::max(minDate, 0);
  // Seven days cover every weekday. An eighth matters only when the first day is today and its
  // time has passed: that weekday a week on is then the one.
  for (int d = first; d <= first + 7; ++d) {
    // With minDate 4 on a Monday (tm_wday 1) the first row tried is (1 + 4) % 7 = 5, Friday.
    const DayOfWeek& row = week[static_cast<size_t>((today.tm_wday + d) % 7)];
    if (!row.alowRemind) continue;
    std::optional<int> time = ReadTimeOfDay(row.time);
    if (!time) continue;
    std::tm at{};
    at.tm_year = today.tm_year;
    at.tm_mon = today.tm_mon;
    at.tm_mday = today.tm_mday + d;  // mktime carries the days over into months and years
    at.tm_hour = *time / 3600;
    at.tm_min = *time / 60 % 60;
    at.tm_sec = *time % 60;
    at.tm_isdst = -1;  // summer time or not as the zone has it on that day
    const int64_t when = static_cast<int64_t>(std::mktime(&at));
    // This also drops a day that mktime cannot represent, for which it returns -1.
    if (when <= nowUtc) continue;
    return Moment{d, when - nowUtc};
  }
  return std::nullopt;
}

void CallNotifications::Start() {
  // Comes before the search, so the old reminder goes even when no new one is found.
  mz::LocalNotifications::Cancel(kReminderId);
  std::optional<Moment> next = NextReminder(dayOfWeek, minDate, mz::device::UnixTime());
  if (!next) return;  // no day may have a reminder
  timeDelay = static_cast<int>(next->delay);
#ifndef NDEBUG
  const std::string line = "=====\nRimind after: " + std::to_string(next->days) +
                           " days count down: " + std::to_string(timeDelay) + " secs\n======";
  std::cerr << line << "\n";
  DebugController::Log(line);
#endif
  mz::NotificationContent content;
  content.title = AllLanguages::Text(AllLanguages::notifiTitle(), Modules::indexLanguage);
  content.text = AllLanguages::Text(AllLanguages::notifiContent, Modules::indexLanguage);
  content.accent = {255, 68, 68, 255};
  content.sound = content.vibrate = content.light = true;
  content.largeIcon = "app_icon";
  content.inexact = true;
  // The week table decides the first showing only; the repeats follow at a fixed interval of 86400
  // seconds.
  if (loopRemind)
    mz::LocalNotifications::ScheduleRepeating(kReminderId, timeDelay, kRepeatSeconds, content);
  else
    mz::LocalNotifications::Schedule(kReminderId, timeDelay, content);
}
