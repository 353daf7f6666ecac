/*
 * Keeps reminders as a list sorted by id, in a JSON file or, while no folder is set, in a vector
 * in memory. Scheduling and cancelling both become an edit function handed to Change, which
 * applies it to the vector or passes it to Update. Update takes a lock, reads the file, runs the
 * edit and writes the whole text back. The folder, the vector and the failure flag are state
 * shared by these calls, so SetFolder has to run before an entry can reach a file.
 */
#include "engine/device/local_notifications.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/device/atomic_file.h"
#include "engine/device/device.h"

namespace mz {

namespace notification_schedule {
namespace {
constexpr int kFormatVersion = 1;

using json = nlohmann::json;

/// The schedule's lock, held while the file is read, changed and written back.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    // A side file is locked rather than the schedule itself: if a write swaps in a new file, a
    // lock on the old one would no longer keep others out. O_CLOEXEC keeps a program started
    // meanwhile from inheriting the descriptor, and the lock with it.
    fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder that refuses the lock file refuses the schedule's write too, which says so.
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  }
  // A copy would close the same descriptor a second time and could let go of the lock early.
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

bool ReadBool(const json& e, const char* key, bool fallback) {
  auto it = e.find(key);
  return it != e.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string ReadString(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only the id and the time are required. Any other field that is missing or of the wrong type
// takes a default, so a damaged title doesn't lose the reminder.
bool ReadEntry(const std::string& id, const json& e, ScheduledNotification* out) {
  if (!e.is_object()) return false;
  int n = 0;
  // Printing the number back refuses keys that sscanf would take: "7x" and "007" both read as 7
  // but differ from "7". So two keys can't stand for the same id.
  if (std::sscanf(id.c_str(), "%d", &n) != 1 || std::to_string(n) != id) return false;
  out->id = n;
  if (!ParseUtcText(ReadString(e, "at"), &out->fireAt)) return false;
  // A negative or non-integer period becomes 0, which means shown once.
  auto period = e.find("period");
  out->period =
      period != e.end() && period->is_number_integer() ? std::max<int64_t>(0, period->get<int64_t>()) : 0;
  NotificationContent& c = out->content;
  c.title = ReadString(e, "title");
  c.text = ReadString(e, "text");
  // The accent counts only with exactly four elements. An element that isn't an integer keeps its
  // default of 255; the others are clamped, so 300 becomes 255 and -5 becomes 0.
  if (auto a = e.find("accent"); a != e.end() && a->is_array() && a->size() == 4)
    for (size_t i = 0; i < 4; ++i)
      if ((*a)[i].is_number_integer()) c.accent[i] = std::clamp((*a)[i].get<int>(), 0, 255);
  c.sound = ReadBool(e, "sound", true);
  c.vibrate = ReadBool(e, "vibrate", true);
  c.light = ReadBool(e, "light", true);
  c.largeIcon = ReadString(e, "largeIcon");
  c.inexact = ReadBool(e, "inexact", true);
  return true;
}
}  // namespace

std::string PathIn(const std::string& folder) {
  return folder + "/notifications.json";
}

std::string UtcText(int64_t seconds) {
  DateTime t = DateTime::FromSeconds(seconds);  // civil time of the epoch's own calendar: UTC
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

// Accepts only text in the exact form UtcText writes. `seconds` may already have been changed when
// the final check answers false.
bool ParseUtcText(const std::string& text, int64_t* seconds) {
  DateTime t;
  char zone = 0;
  int used = 0;
  // %n stores the number of characters read and isn't counted among the seven fields; comparing it
  // with the size refuses anything after the Z.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &zone, &used) != 7 ||
      zone != 'Z' || static_cast<size_t>(used) != text.size())
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  *seconds = t.ToSeconds();
  // The round trip also refuses missing zeros: "2027-1-5T..." gets through sscanf but is written
  // back as "2027-01-05T...".
  return UtcText(*seconds) == text;  // no 31 February
}

std::vector<ScheduledNotification> Read(const std::string& path, std::string* problem) {
  std::vector<ScheduledNotification> out;
  std::string data;
  bool missing = false;
  if (!ReadWholeFile(path, &data, &missing)) {
    if (!missing && problem) *problem = "cannot read " + path;
    return out;
  }
  // The false turns exceptions off, so broken text comes back as a discarded value, which has to
  // be tested first.
  json doc = json::parse(data, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("notifications") ||
      !doc["notifications"].is_object()) {
    if (problem) *problem = path + " is not a reminder schedule";
    return out;
  }
  // One bad entry doesn't spoil the rest. When the read is part of Update, the skipped entry also
  // vanishes from the file, because the list is written back whole.
  for (auto& [id, e] : doc["notifications"].items()) {
    ScheduledNotification n;
    if (ReadEntry(id, e, &n)) out.push_back(std::move(n));
  }
  // The JSON object is ordered by key text, where "10" comes before "9"; this restores numeric
  // order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

std::string ToJson(const std::vector<ScheduledNotification>& entries) {
  json list = json::object();
  for (const ScheduledNotification& n : entries) {
    const NotificationContent& c = n.content;
    list[std::to_string(n.id)] = {
        {"at", UtcText(n.fireAt)},  {"period", n.period},   {"title", c.title},     {"text", c.text},
        {"accent", c.accent},       {"sound", c.sound},     {"vibrate", c.vibrate}, {"light", c.light},
        {"largeIcon", c.largeIcon}, {"inexact", c.inexact},
    };
  }
  json doc = {{"format", kFormatVersion}, {"notifications", list}};
  // Invalid UTF-8 in a title or text is written as the replacement character; the default handler
  // would throw here instead.
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Update(const std::string& path, const std::function<void(std::vector<ScheduledNotification>&)>& change,
            std::string* error) {
  // The lock's destructor runs after the return value is computed, so the write is finished before
  // another process gets its turn.
  FileLock lock(path);
  std::vector<ScheduledNotification> entries = Read(path);
  change(entries);
  return WriteFileAtomically(path, ToJson(entries), error);
}

}  // namespace notification_schedule

namespace {
std::string gFolder;
std::vector<ScheduledNotification> gMemory;  // the schedule while there is no folder
bool gWriteFailed = false;                   // said once until a write works again

// Runs an edit wherever the schedule lives. A failed write is reported once, then kept quiet until
// a write succeeds, so a folder that stays unwritable doesn't repeat the message at every
// reminder.
void Change(const std::function<void(std::vector<ScheduledNotification>&)>& change) {
  if (gFolder.empty()) {
    change(gMemory);
    return;
  }
  std::string error;
  const std::string path = notification_schedule::PathIn(gFolder);
  if (notification_schedule::Update(path, change, &error)) {
    gWriteFailed = false;
  } else if (!gWriteFailed) {
    gWriteFailed = true;
    std::cerr << "mizzletrek: the reminder could not be scheduled (" << error << "); " << path
              << " keeps what it held\n";
  }
}

// Turns the delay into an absolute moment: at UnixTime 1000 a delay of 60 gives fireAt 1060.
// Removing the old entry before adding the new one keeps each id unique.
void Put(int id, int64_t delaySeconds, int64_t periodSeconds, const NotificationContent& content) {
  ScheduledNotification n{id, device::UnixTime() + delaySeconds, std::max<int64_t>(0, periodSeconds),
                          content};
  Change([&n](std::vector<ScheduledNotification>& entries) {
    std::erase_if(entries, [&n](const ScheduledNotification& e) { return e.id == n.id; });
    entries.push_back(n);
    // Scheduled returns the memory list as it stands, so the id order has to be restored here.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  });
}
}  // namespace

// Entries held in memory are dropped, not moved into the new folder. Clearing the flag lets the
// new folder report its own first failure.
void LocalNotifications::SetFolder(const std::string& folder) {
  gFolder = folder;
  gMemory.clear();
  gWriteFailed = false;
}

const std::string& LocalNotifications::folder() {
  return gFolder;
}

void LocalNotifications::Cancel(int id) {
  Change([id](std::vector<ScheduledNotification>& entries) {
    std::erase_if(entries, [id](const ScheduledNotification& e) { return e.id == id; });
  });
}

void LocalNotifications::Schedule(int id, int64_t delaySeconds, const NotificationContent& content) {
  Put(id, delaySeconds, 0, content);
}

void LocalNotifications::ScheduleRepeating(int id, int64_t delaySeconds, int64_t periodSeconds,
                                           const NotificationContent& content) {
  Put(id, delaySeconds, periodSeconds, content);
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
  // The file is read afresh at each call, so changes by another process show up. The reason for a
  // failed read isn't asked for: such a file looks like an empty schedule.
  return gFolder.empty() ? gMemory : notification_schedule::Read(notification_schedule::PathIn(gFolder));
}

}  // namespace mz
