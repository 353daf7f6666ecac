#pragma once
// The reminder that calls the player back: each time the main scene starts it cancels the last one
// and leaves a new one with the device, a few days ahead on a day the week table allows, at that
// day's time (local time, summer time included), then once a day after it first shows. A player who
// keeps playing never sees it.
//
// The rule: the first day d of minDate ... minDate + 6 days from today whose weekday is allowed and
// whose time reads, at that time of the local day. No day allowed: the reminder is only cancelled.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"

/// A row of the week table.
struct DayOfWeek {
  std::string dayName;     // a label
  bool alowRemind = true;  // a reminder may show on that day
  std::string time;        // the time of day it shows: "18:30", "18:30:00", "2020-01-01 18:30", "6:30 PM"
  void Visit(mz::FieldVisitor& v);
};

class CallNotifications : public mz::Component {
  MZ_COMPONENT(CallNotifications)

 public:
  static constexpr int kReminderId = 1;
  static constexpr int kRepeatSeconds = 86400;
  using Week = std::array<DayOfWeek, 7>;  // 0 Sunday ... 6 Saturday

  /// Every day allowed; 18:30 on weekdays, 10:30 at the weekend.
  Week dayOfWeek = DefaultWeek();
  int minDate = 4;         // least number of days before the reminder
  int timeDelay = 10;      // the seconds until it shows (set at start)
  bool loopRemind = true;  // shown again every day once it has shown

  void Start() override;
  void Visit(mz::FieldVisitor& v) override;

  struct Moment {
    int days = 0;       // days from today
    int64_t delay = 0;  // seconds from `now`
  };
  /// When the reminder shows for a start at `nowUtc` (read in the local time zone, TZ); none when no
  /// day is allowed (or none has a readable time).
  static std::optional<Moment> NextReminder(const Week& week, int minDate, int64_t nowUtc);
  /// Seconds after midnight of a week row's time, or none when it does not read as a time of day.
  static std::optional<int> ReadTimeOfDay(const std::string& text);
  static Week DefaultWeek();
};
