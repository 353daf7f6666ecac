#pragma once
// Shows the due reminders of a data folder's schedule (local_notifications.h) through the desktop's
// notification service (org.freedesktop.Notifications on the session D-Bus): what
// `mizzletrek --deliver-notifications` does each time the player's timer runs it.
#include <cstdint>
#include <string>

namespace mz {

struct DeliveryReport {
  int due = 0;          // entries whose time had come
  int posted = 0;       // of those, shown by the service
  int rearmed = 0;      // of the shown, repeating ones moved on to their next time
  int left = 0;         // entries in the schedule afterwards
  std::string problem;  // why a due entry was kept (no bus, no service answering); empty when none was
};

/// Posts every entry of `folder`'s schedule that is due at `nowUtc`, oldest first: the title and
/// the text without the game's colour tags (the text's markup escaped, as the service reads it as
/// markup), the generated icon app_icon.png of the folder, a sound hint. A shown entry that is
/// shown once leaves the schedule; a repeating one moves on by whole periods to its first time
/// after `nowUtc`. When no service answers, every entry from the one that failed on stays as it
/// was, to be tried at the next run. `busAddress` empty: the user's session bus.
DeliveryReport DeliverDueNotifications(const std::string& folder, int64_t nowUtc,
                                       const std::string& busAddress = "");

/// The text as the service shows it: colour tags dropped, "&", "<" and ">" escaped.
std::string NotificationBodyMarkup(const std::string& text);
/// The title as the service shows it (plain text): colour tags dropped.
std::string NotificationTitleText(const std::string& title);

/// The game's notification icon, drawn here: a PNG file's bytes.
std::string AppIconPng();

}  // namespace mz
