// The reminder that calls the player back: the day and time it is set for (a table of weekdays,
// allowed days, times passed or not, time zones and a change of summer time), and the one entry
// the main scene leaves with the device however often it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/device/local_notifications.h"
#include "game/lang/all_languages.h"
#include "game/services/call_notifications.h"
#include "tests/game/services/services_fixture.h"

namespace servicestest {
namespace {

/// The process's time zone for one case (a POSIX rule, so no zone files are needed).
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneScope() {
    unsetenv("TZ");
    tzset();
  }
};

/// The UTC moment of a local time in the zone in force.
int64_t Local(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&t));
}

constexpr const char* kUtc = "UTC0";
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";  // summer time from the last Sunday of March
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";     // ... until the first Sunday of November
constexpr const char* kTokyo = "JST-9";

constexpr int kH = 3600;
constexpr int kDay = 86400;

TEST(CallNotificationsRule, TheReminderFallsOnTheFirstAllowedDayFromMinDateOnAtThatDaysLocalTime) {
  struct Case {
    const char* what;
    const char* tz;
    int now[5];           // local: year, month, day, hour, minute
    const char* allowed;  // Sunday ... Saturday; '-' not allowed, '?' allowed with an unreadable time
    int minDate;
    int days;             // -1: no reminder
    int64_t delay;
  };
  const Case cases[] = {
      // 2027-01-01 is a Friday: Tuesday at 18:30, the time of day before or after now's.
      {"Friday noon", kUtc, {2027, 1, 1, 12, 0}, "SMTWTFS", 4, 4, 4 * kDay + 6 * kH + 1800},
      {"Friday evening", kUtc, {2027, 1, 1, 20, 0}, "SMTWTFS", 4, 4, 4 * kDay - kH - 1800},
      {"weekend time on Sunday", kUtc, {2027, 1, 6, 9, 0}, "SMTWTFS", 4, 4, 4 * kDay + kH + 1800},
      {"Thursday, weekends only", kUtc, {2027, 1, 7, 12, 0}, "S-----S", 4, 9, 9 * kDay - kH - 1800},
      {"only today's weekday", kUtc, {2027, 1, 1, 12, 0}, "-----F-", 4, 7, 7 * kDay + 6 * kH + 1800},
      {"today allowed, its time ahead", kUtc, {2027, 1, 1, 12, 0}, "-----F-", 0, 0, 6 * kH + 1800},
      {"today allowed, its time passed", kUtc, {2027, 1, 1, 20, 0}, "-----F-", 0, 7, 7 * kDay - kH - 1800},
      {"an unreadable time skips its day", kUtc, {2027, 1, 1, 12, 0}, "SM?WTFS", 4, 5, 5 * kDay + 6 * kH + 1800},
      {"no day allowed", kUtc, {2027, 1, 1, 12, 0}, "-------", 4, -1, 0},
      {"no time readable", kUtc, {2027, 1, 1, 12, 0}, "???????", 4, -1, 0},
      // The weekday is the local one: 08:00 Saturday in Tokyo is still Friday in UTC.
      {"Tokyo's Saturday", kTokyo, {2027, 1, 2, 8, 0}, "SMTWTFS", 4, 4, 4 * kDay + 10 * kH + 1800},
      // Summer time starts on Sunday 2027-03-28: Monday's 18:30 comes an hour sooner.
      {"into summer time", kBerlin, {2027, 3, 25, 12, 0}, "SMTWTFS", 4, 4, 4 * kDay + 6 * kH + 1800 - kH},
      // It ends on Sunday 2027-11-07: that Sunday's 10:30 comes an hour later.
      {"out of summer time", kNewYork, {2027, 11, 3, 12, 0}, "SMTWTFS", 4, 4, 4 * kDay - kH - 1800 + kH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoneScope zone(c.tz);
    CallNotifications::Week week = CallNotifications::DefaultWeek();
    for (size_t d = 0; d < week.size(); ++d) {
      week[d].alowRemind = c.allowed[d] != '-';
      if (c.allowed[d] == '?') week[d].time = "half past six";
    }
    const int64_t now = Local(c.now[0], c.now[1], c.now[2], c.now[3], c.now[4]);
    std::optional<CallNotifications::Moment> next = CallNotifications::NextReminder(week, c.minDate, now);
    ASSERT_EQ(next.has_value(), c.days >= 0);
    if (!next) continue;
    EXPECT_EQ(next->days, c.days);
    EXPECT_EQ(next->delay, c.delay);
  }
}

TEST(CallNotificationsRule, AWeekRowsTimeReadsAsATimeOfDayOrNotAtAll) {
  const std::pair<const char*, int> reads[] = {
      {"18:30", 18 * kH + 1800}, {"08:05:09", 8 * kH + 309}, {"6:30 PM", 18 * kH + 1800},
      {"12:15 am", 900},         {"2020-01-01 10:30", 10 * kH + 1800}, {"2020-01-01T23:59:59", kDay - 1},
  };
  for (auto [text, seconds] : reads) EXPECT_EQ(CallNotifications::ReadTimeOfDay(text), seconds) << text;
  for (const char* text : {"", "18", "24:00", "18:60", "18:30:61", "13:00 PM", "18:30 tomorrow", "noon"})
    EXPECT_EQ(CallNotifications::ReadTimeOfDay(text), std::nullopt) << text;
}

class ReminderTest : public ServicesTest {
 protected:
  void SetUp() override {
    setenv("TZ", kUtc, 1);
    tzset();
    ASSERT_NO_FATAL_FAILURE(ServicesTest::SetUp());
    mz::LocalNotifications::SetFolder(dir_.path());
  }
  void TearDown() override {
    mz::LocalNotifications::SetFolder("");
    ServicesTest::TearDown();
    unsetenv("TZ");
    tzset();
  }
};

TEST_F(ReminderTest, EveryStartOfTheMainSceneLeavesOneReminderInTheSchedule) {
  Boot();  // Tuesday 2024-05-14 09:00
  std::vector<mz::ScheduledNotification> now = mz::LocalNotifications::Scheduled();
  ASSERT_EQ(now.size(), 1u);
  const mz::ScheduledNotification& r = now[0];
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(mz::notification_schedule::UtcText(r.fireAt), "2024-05-18T10:30:00Z") << "Saturday, four days on";
  EXPECT_EQ(r.period, 86400);
  EXPECT_EQ(r.content.title, "Mizzletrek");
  EXPECT_EQ(r.content.text, AllLanguages::notifiContent[0]);
  EXPECT_EQ(r.content.accent, (std::array<int, 4>{255, 68, 68, 255}));
  EXPECT_EQ(r.content.largeIcon, "app_icon");
  EXPECT_TRUE(r.content.sound && r.content.vibrate && r.content.light && r.content.inexact);
  auto* call = scene().FindComponent<CallNotifications>();
  ASSERT_TRUE(call);
  EXPECT_EQ(call->timeDelay, 4 * kDay + kH + 1800);

  // A day later, in Korean, the scene starts again: the one reminder moves and speaks Korean.
  mz::device::SetNow(mz::DateTime{2024, 5, 15, 9, 0, 0});
  Modules::indexLanguage = 8;
  runtime_->engine().scenes().LoadScene("MainGame");
  Until([] {
    auto s = mz::LocalNotifications::Scheduled();
    return !s.empty() && mz::notification_schedule::UtcText(s[0].fireAt) != "2024-05-18T10:30:00Z";
  });
  now = mz::LocalNotifications::Scheduled();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(mz::notification_schedule::UtcText(now[0].fireAt), "2024-05-19T10:30:00Z");
  EXPECT_EQ(now[0].content.text, AllLanguages::notifiContent[8]);

  // Shown once only when it does not repeat.
  call = scene().FindComponent<CallNotifications>();
  ASSERT_TRUE(call);
  call->loopRemind = false;
  call->Start();
  now = mz::LocalNotifications::Scheduled();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].period, 0);
}

}  // namespace
}  // namespace servicestest
