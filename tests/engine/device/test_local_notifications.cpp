// The local notifications of this platform: the schedule file of the data folder (one entry per id,
// a file that is not a schedule reads as empty) and its delivery to a stand-in of the desktop's
// notification service on a private bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device/desktop_notifications.h"
#include "engine/device/device.h"
#include "engine/device/local_notifications.h"
#include "support/fake_notification_bus.h"
#include "support/temp_dir.h"

namespace mz {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

NotificationContent Reminder(const std::string& text = "Come back!") {
  NotificationContent c;
  c.title = "Mizzletrek";
  c.text = text;
  c.accent = {255, 68, 68, 255};
  c.largeIcon = "app_icon";
  return c;
}

// The same instant as the DateTime that SetUp pins the clock to. Change both together, since the
// expected fire times are sums on this number.
constexpr int64_t kNow = 1798819200;  // 2027-01-01 16:00:00 UTC

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // The folder has to exist before SetFolder points the schedule at it; if it cannot be made, the
  // ASSERT leaves here and the test body does not run.
  void SetUp() override {
    ASSERT_TRUE(dir_.Make("mz-notify"));
    device::SetNow(DateTime{2027, 1, 1, 16, 0, 0});
    // With local time equal to UTC, 16:00 on the pinned clock and kNow name the same instant,
    // whatever zone the machine is in. The C library picks the change up at tzset.
    setenv("TZ", "UTC0", 1);
    tzset();
    LocalNotifications::SetFolder(dir_.path());
  }
  // Clock, zone and folder belong to the whole process, so they are put back for the tests that
  // follow. This runs before the fixture's members are destroyed, while dir_ still exists.
  void TearDown() override {
    LocalNotifications::SetFolder("");
    device::SetNow(std::nullopt);
    unsetenv("TZ");
    tzset();
  }
  std::string Schedule() const { return notification_schedule::PathIn(dir_.path()); }
  // Goes round LocalNotifications, so entries can be written that are already overdue. The unnamed
  // stream closes at the end of the statement, which puts the text on disk before a delivery reads
  // it.
  void WriteSchedule(const std::vector<ScheduledNotification>& entries) const {
    std::ofstream(Schedule()) << notification_schedule::ToJson(entries);
  }

  mztest::TempDir dir_;
};

TEST_F(LocalNotificationsTest, AnIdHoldsOneEntryWhichTheFileKeepsWhole) {
  LocalNotifications::ScheduleRepeating(1, 3600, 86400, Reminder("first"));
  LocalNotifications::Schedule(2, 60, Reminder("other"));
  // Takes the place of the first entry of id 1 rather than joining it, so its 7200 seconds count
  // and the 3600 are forgotten.
  LocalNotifications::ScheduleRepeating(1, 7200, 86400, Reminder("<color=red>second</color>"));
  LocalNotifications::Cancel(2);
  LocalNotifications::Cancel(5);  // nothing of that id: nothing changes

  // What a later process reads from the folder.
  LocalNotifications::SetFolder(dir_.path());
  std::vector<ScheduledNotification> now = LocalNotifications::Scheduled();
  ASSERT_EQ(now.size(), 1u);
  // The delay counts from the pinned clock: 16:00 plus 7200 seconds is the 18:00 looked for in the
  // file below. The colour tags are stored as given; they are dealt with only at delivery.
  EXPECT_EQ(now[0], (ScheduledNotification{1, kNow + 7200, 86400, Reminder("<color=red>second</color>")}));
  EXPECT_NE(ReadText(Schedule()).find("\"at\": \"2027-01-01T18:00:00Z\""), std::string::npos)
      << "the time is written in UTC:\n" << ReadText(Schedule());
  EXPECT_FALSE(fs::exists(Schedule() + ".tmp"));

  // Without a folder the same operations keep the schedule in memory.
  LocalNotifications::SetFolder("");
  LocalNotifications::Schedule(1, 10, Reminder());
  LocalNotifications::Schedule(1, 20, Reminder());
  ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
  EXPECT_EQ(LocalNotifications::Scheduled()[0].fireAt, kNow + 20);
}

TEST_F(LocalNotificationsTest, AFileThatIsNotAScheduleReadsAsEmptyAndTheNextScheduleReplacesIt) {
  // The last case keeps one of three: 30 February is no date and "x" is no id, but entry 3 has a
  // valid time and survives a title that is a number. The "bytes" text gives its length of 10
  // because it holds zero bytes, where a plain literal would end.
  const struct {
    const char* what;
    std::string text;
    size_t entries;  // read from it
  } cases[] = {
      {"not JSON", "{\"notifications\": {\"1\": {\"at\": \"2027-", 0},
      {"no list", "{\"format\": 1}", 0},
      {"a list of the wrong kind", "{\"notifications\": [1, 2]}", 0},
      {"bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 0},
      {"one bad entry among good ones",
       "{\"notifications\": {\"1\": {\"at\": \"2027-02-30T10:00:00Z\"}, \"x\": {\"at\": \"2027-01-02T10:00:00Z\"},"
       " \"3\": {\"at\": \"2027-01-02T10:00:00Z\", \"title\": 7}}}",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(Schedule(), std::ios::binary | std::ios::trunc) << c.text;
    std::string problem;
    EXPECT_EQ(notification_schedule::Read(Schedule(), &problem).size(), c.entries);
    // A problem is reported only when the whole file is unusable; bad entries skipped beside a
    // good one leave it empty.
    EXPECT_EQ(problem.empty(), c.entries > 0) << problem;
    LocalNotifications::Schedule(1, 60, Reminder());
    std::vector<ScheduledNotification> now = LocalNotifications::Scheduled();
    // The file was changed behind the back of LocalNotifications, yet entry 3 of the last case
    // must be there beside the new entry 1, so scheduling has to start from what is on disk.
    ASSERT_EQ(now.size(), c.entries == 0 ? 1u : 2u);
    EXPECT_EQ(now[0].fireAt, kNow + 60);
  }
}

// ---- delivery ---------------------------------------------------------------------------------

class DeliveryTest : public LocalNotificationsTest {
 protected:
  void SetUp() override {
    // An ASSERT that fails inside the base SetUp returns only from that function. This wrapper
    // stops here too, so the bus is not started in a folder that was not made.
    ASSERT_NO_FATAL_FAILURE(LocalNotificationsTest::SetUp());
    std::string why;
    ASSERT_TRUE(bus_.Start(dir_.path(), &why)) << why;
  }
  // Destroyed before dir_, a member of the base class, so the folder it was started in outlives
  // it.
  mztest::FakeNotificationBus bus_;
};

TEST_F(DeliveryTest, ADueReminderIsPostedOnceWithItsTextEscapedAndLeavesTheSchedule) {
  std::string why;
  ASSERT_TRUE(bus_.Serve(&why)) << why;
  const ScheduledNotification due{1, kNow - 5, 0, Reminder("<color=#FF4444FF>Run</color> & jump <b>now</b>")};
  const ScheduledNotification later{2, kNow + 5, 0, Reminder("later")};
  WriteSchedule({due, later});

  DeliveryReport r = DeliverDueNotifications(dir_.path(), kNow, bus_.address());
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.due, 1);
  EXPECT_EQ(r.posted, 1);

  std::vector<mztest::FakeNotificationBus::Call> calls = bus_.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].appName, "Mizzletrek");
  EXPECT_EQ(calls[0].summary, "Mizzletrek");
  // The colour tags are dropped and their text kept. Other markup is shown literally: <b> becomes
  // &lt;b&gt; and & becomes &amp;.
  EXPECT_EQ(calls[0].body, "Run &amp; jump &lt;b&gt;now&lt;/b&gt;");
  EXPECT_EQ(calls[0].hints["sound-name"], "message-new-instant");
  // The icon is a PNG the delivery drew into the data folder.
  const std::string icon = (fs::absolute(dir_.path()) / "app_icon.png").string();
  EXPECT_EQ(calls[0].appIcon, "file://" + icon);
  EXPECT_EQ(ReadText(icon).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  // The one shown is gone; the one not due yet stays as it was.
  EXPECT_EQ(notification_schedule::Read(Schedule()), std::vector<ScheduledNotification>{later});
  // A second run at the same moment finds only the entry due in 5 seconds, so it posts nothing.
  EXPECT_EQ(DeliverDueNotifications(dir_.path(), kNow, bus_.address()).posted, 0);
  EXPECT_EQ(bus_.Calls().size(), 1u) << "nothing is shown twice";
}

TEST_F(DeliveryTest, ARepeatingReminderMovesOnByWholeDaysToItsFirstTimeAhead) {
  std::string why;
  ASSERT_TRUE(bus_.Serve(&why)) << why;
  // The step is the whole days missed plus one. An entry exactly 86400 seconds late needs two,
  // because one would land on now and not ahead of it; one late by two days and a minute needs
  // three.
  const struct {
    int64_t late;  // seconds it is overdue
    int64_t next;  // its next time, from its last
  } cases[] = {{0, 86400}, {3600, 86400}, {86400, 2 * 86400}, {2 * 86400 + 60, 3 * 86400}};
  std::vector<ScheduledNotification> entries;
  for (size_t i = 0; i < std::size(cases); ++i)
    entries.push_back({static_cast<int>(i + 1), kNow - cases[i].late, 86400, Reminder()});
  WriteSchedule(entries);

  DeliveryReport r = DeliverDueNotifications(dir_.path(), kNow, bus_.address());
  EXPECT_EQ(r.posted, 4);
  EXPECT_EQ(r.rearmed, 4);
  EXPECT_EQ(bus_.Calls().size(), 4u) << "a reminder missed for days is shown once, not once a day missed";
  std::vector<ScheduledNotification> now = notification_schedule::Read(Schedule());
  ASSERT_EQ(now.size(), std::size(cases));
  // Entries come back in the order of their ids, not of their times: the second fires 3600 seconds
  // before the first. That is why index i still matches its case.
  for (size_t i = 0; i < now.size(); ++i) {
    SCOPED_TRACE(cases[i].late);
    // Counted from the old time, not from now, so the reminder keeps its hour: one 3600 seconds
    // late is next due at kNow + 82800.
    EXPECT_EQ(now[i].fireAt, kNow - cases[i].late + cases[i].next);
    EXPECT_EQ(now[i].period, 86400);
  }
}

TEST_F(DeliveryTest, WithNoServiceAnsweringEveryEntryStaysAsItWas) {
  WriteSchedule({{1, kNow - 60, 0, Reminder()}, {2, kNow - 30, 86400, Reminder()}, {3, kNow + 60, 0, Reminder()}});
  const std::string before = ReadText(Schedule());
  // Serve is not called in this test, so the first address reaches a running bus on which nobody
  // takes notifications; at the second there is no bus to connect to.
  const struct {
    const char* what;
    std::string address;
  } cases[] = {
      {"a bus without the service", bus_.address()},
      {"no bus at all", "unix:path=" + dir_.path() + "/nobody"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DeliveryReport r = DeliverDueNotifications(dir_.path(), kNow, c.address);
    EXPECT_EQ(r.due, 2);
    EXPECT_EQ(r.posted, 0);
    EXPECT_NE(r.problem, "");
    // Comparing the raw text also shows that the repeating entry was not moved on. The second case
    // relies on this, as it counts the same two due entries again.
    EXPECT_EQ(ReadText(Schedule()), before);
  }
}

}  // namespace
}  // namespace mz
