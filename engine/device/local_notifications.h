#pragma once
// The device's local notifications: a reminder is scheduled by id for a moment some seconds ahead,
// once or then again every `period` seconds, and cancelled by id. On this platform the schedule is
// the file notifications.json of the data folder (one entry per id, written whole and atomically);
// `mizzletrek --deliver-notifications`, run by a per-user timer, shows the entries that are due
// (desktop_notifications.h). Without a folder (tests, tools) the schedule lives in memory only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mz {

/// What a notification shows and how it asks for attention.
struct NotificationContent {
  std::string title;
  std::string text;                               // may hold the game's <color=...> tags
  std::array<int, 4> accent{255, 255, 255, 255};  // red, green, blue, alpha, 0 to 255
  bool sound = true;
  bool vibrate = true;
  bool light = true;
  std::string largeIcon;  // an icon name, e.g. "app_icon"
  bool inexact = true;    // may be shown a little late (the timer's own step)
  bool operator==(const NotificationContent&) const = default;
};

struct ScheduledNotification {
  int id = 0;
  int64_t fireAt = 0;  // seconds since 1970-01-01 00:00 UTC
  int64_t period = 0;  // seconds from one showing to the next; 0: shown once
  NotificationContent content;
  bool operator==(const ScheduledNotification&) const = default;
};

namespace notification_schedule {

/// notifications.json in `folder`.
std::string PathIn(const std::string& folder);

/// The entries of a schedule file, in id order. A file that is missing is an empty schedule; one
/// that cannot be read or is not a schedule reads as empty too, with the reason in `problem` (the
/// next write replaces it). An entry without a readable id or time is left out.
std::vector<ScheduledNotification> Read(const std::string& path, std::string* problem = nullptr);

/// The file's text for these entries (the last of two with the same id wins).
std::string ToJson(const std::vector<ScheduledNotification>& entries);

/// Reads the schedule, lets `change` edit it and writes it back atomically, with the file's lock
/// held throughout so the game and the delivery never lose each other's change. False (with the
/// reason) when the write was refused; the file then keeps what it held.
bool Update(const std::string& path, const std::function<void(std::vector<ScheduledNotification>&)>& change,
            std::string* error = nullptr);

/// "2027-01-05T17:30:00Z" for a UTC moment, and back (nullopt-like false for any other text).
std::string UtcText(int64_t seconds);
bool ParseUtcText(const std::string& text, int64_t* seconds);

}  // namespace notification_schedule

/// The platform's local-notification service as the game asks it.
class LocalNotifications {
 public:
  /// The data folder whose notifications.json holds the schedule; empty keeps it in memory (and
  /// empties it).
  static void SetFolder(const std::string& folder);
  static const std::string& folder();

  /// Drops notification `id`, if scheduled.
  static void Cancel(int id);
  /// Notification `id` shown once, `delaySeconds` from now (device::UnixTime), in place of one of
  /// the same id.
  static void Schedule(int id, int64_t delaySeconds, const NotificationContent& content);
  /// The same, then shown again every `periodSeconds`.
  static void ScheduleRepeating(int id, int64_t delaySeconds, int64_t periodSeconds,
                                const NotificationContent& content);

  /// What is scheduled now, in id order.
  static std::vector<ScheduledNotification> Scheduled();
};

}  // namespace mz
