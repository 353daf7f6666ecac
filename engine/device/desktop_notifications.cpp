/*
 * Shows due reminders through the desktop notification service over D-Bus and then updates the
 * schedule they came from. Delivery reads the schedule, picks and sorts the due entries, makes
 * sure the icon file is current, and posts the entries one by one over a private connection. Only
 * after that are the shown entries removed or moved on, so one that could not be shown stays due.
 * The text helpers turn game text into what the bus and the service accept.
 */
#include "engine/device/desktop_notifications.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/device/atomic_file.h"
#include "engine/device/local_notifications.h"

namespace mz {
namespace {

// Serves as both the bus name and the interface name in the Notify call.
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kAppName = "Mizzletrek";
constexpr const char* kIconFile = "app_icon.png";
constexpr int kIconSize = 128;

// Only the text is lowered, so the word must be given in lower case.
bool StartsWithNoCase(const std::string& s, size_t at, const char* word) {
  for (size_t i = 0; word[i]; ++i) {
    if (at + i >= s.size()) return false;
    if (std::tolower(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
  }
  return true;
}

// Drops the opening and closing color tags in any letter case and keeps the text between them. A
// tag that has no closing bracket is kept as plain text, and other tags are left alone.
std::string StripColorTags(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<' && (StartsWithNoCase(s, i, "<color=") || StartsWithNoCase(s, i, "</color>"))) {
      size_t end = s.find('>', i);
      if (end != std::string::npos) {
        i = end + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

/// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD: the bus
/// refuses (and its library aborts on) anything else.
std::string ValidUtf8(const std::string& s) {
  std::string out;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    unsigned c = p[i];
    // The lead byte gives the length of the sequence. A stray continuation byte, or a lead byte of
    // 0xF8 and above, gives 0 and is refused.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool ok = len > 0 && i + len <= n && c != 0;
    // Keeps the payload bits of the lead byte; each continuation byte then adds six more.
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; ok && k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (ok) {
      // The smallest code point allowed for each length, which refuses overlong forms: C0 80
      // decodes to 0, below the 0x80 that two bytes need. Surrogates and values past 10FFFF are
      // refused as well.
      const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= least[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      out.append(s, i, len);
      i += len;
    } else {
      // A zero byte is dropped without a mark, since the bus takes C strings. Moving on by one
      // byte finds the next good character again, so a sequence cut off after two of three bytes
      // gives two marks.
      if (c != 0) out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string FileUri(const std::string& path) {
  std::string uri = "file://";
  static const char* kHex = "0123456789ABCDEF";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

/// The time after `now` that a repeating entry shows next: whole periods after its last time.
int64_t NextTime(const ScheduledNotification& n, int64_t now) {
  // With fireAt 100, period 60 and now 250, missed is 3 and the next time is 280. At exactly 160
  // it gives 220, so the result lies strictly after now. The period must be above 0 and fireAt
  // must not be later than now.
  int64_t missed = (now - n.fireAt) / n.period + 1;
  return n.fireAt + missed * n.period;
}

// Owns one private bus connection for its lifetime; copying is deleted because two owners would
// close it twice. A failed connect does not throw: connected() is false and problem() says why.
class Bus {
 public:
  explicit Bus(const std::string& address) {
    DBusError err;
    dbus_error_init(&err);
    if (address.empty()) {
      conn_ = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    } else {
      conn_ = dbus_connection_open_private(address.c_str(), &err);
      // A connection opened by address has to register with the bus before it can call services;
      // the session branch does that within its own call.
      if (conn_ && !dbus_bus_register(conn_, &err)) Drop();
    }
    // The library would otherwise end the whole process when the bus goes away.
    if (conn_) dbus_connection_set_exit_on_disconnect(conn_, FALSE);
    if (dbus_error_is_set(&err)) {
      problem_ = std::string("no session bus (") + err.message + ")";
      dbus_error_free(&err);
    } else if (!conn_) {
      problem_ = "no session bus";
    }
  }
  ~Bus() { Drop(); }
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  bool connected() const { return conn_ != nullptr; }
  const std::string& problem() const { return problem_; }

  /// One Notify call; false (with the reason in problem()) when the service did not answer it.
  bool Notify(const NotificationContent& c, const std::string& iconUri) {
    DBusMessage* msg = dbus_message_new_method_call(kService, kPath, kService, "Notify");
    if (!msg) return Fail("out of memory");
    // These strings stay alive until the message is built, as the library is handed pointers into
    // them.
    const std::string summary = ValidUtf8(NotificationTitleText(c.title));
    const std::string body = ValidUtf8(NotificationBodyMarkup(c.text));
    const std::string icon = ValidUtf8(iconUri);
    const char* appName = kAppName;
    const char* iconP = icon.c_str();
    const char* summaryP = summary.c_str();
    const char* bodyP = body.c_str();
    // Zero asks for a new notification, so several due reminders do not overwrite each other.
    dbus_uint32_t replaces = 0;
    dbus_int32_t expire = -1;  // the service's own choice
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(msg, &args);
    // The order and types of the arguments are fixed by the Notify signature, susssasa{sv}i; a
    // wrong type makes the service refuse the call.
    bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &iconP) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryP) &&
              dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyP);
    // No actions are offered, but the empty array must still be there.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
         dbus_message_iter_close_container(&args, &actions);
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    if (ok) {
      unsigned char urgency = 1;  // normal
      ok = Hint(&hints, "urgency", DBUS_TYPE_BYTE, &urgency);
      if (c.sound) {
        const char* sound = "message-new-instant";
        ok = ok && Hint(&hints, "sound-name", DBUS_TYPE_STRING, &sound);
      } else {
        dbus_bool_t quiet = TRUE;
        ok = ok && Hint(&hints, "suppress-sound", DBUS_TYPE_BOOLEAN, &quiet);
      }
      // The container is closed even when a hint failed, and the earlier failure is kept in ok.
      ok = dbus_message_iter_close_container(&args, &hints) && ok;
    }
    ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);
    if (!ok) {
      dbus_message_unref(msg);
      return Fail("out of memory");
    }
    DBusError err;
    dbus_error_init(&err);
    // Blocks until the service answers or the default timeout passes. An error reply also comes
    // back as null, with err filled in.
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(conn_, msg, DBUS_TIMEOUT_USE_DEFAULT, &err);
    dbus_message_unref(msg);
    if (!reply) {
      // The message is copied into problem_ before the error that owns it is freed.
      Fail(std::string("no notification service answered (") + (err.message ? err.message : "no reply") +
           ")");
      dbus_error_free(&err);
      return false;
    }
    dbus_message_unref(reply);
    return true;
  }

 private:
  // Adds one key with its value wrapped in a variant. The D-Bus type codes are single characters,
  // so the code itself followed by a zero is the variant's signature.
  static bool Hint(DBusMessageIter* dict, const char* key, int type, const void* value) {
    DBusMessageIter entry, variant;
    const char signature[2] = {static_cast<char>(type), 0};
    return dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant) &&
           dbus_message_iter_append_basic(&variant, type, value) &&
           dbus_message_iter_close_container(&entry, &variant) &&
           dbus_message_iter_close_container(dict, &entry);
  }
  bool Fail(const std::string& why) {
    problem_ = why;
    return false;
  }
  void Drop() {
    if (!conn_) return;
    // A private connection must be closed before its last reference is let go. Clearing the
    // pointer makes a second call harmless.
    dbus_connection_close(conn_);
    dbus_connection_unref(conn_);
    conn_ = nullptr;
  }

  DBusConnection* conn_ = nullptr;
  std::string problem_;
};

}  // namespace

std::string NotificationTitleText(const std::string& title) {
  return StripColorTags(title);
}

std::string NotificationBodyMarkup(const std::string& text) {
  std::string out;
  // Tags are stripped before escaping; the other way round their brackets would already be
  // entities and no tag would be found.
  for (char c : StripColorTags(text)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string AppIconPng() {
  // A rounded tile in the reminder's red with a road of three lanes running to the horizon and a
  // white diamond over it; four by four samples a pixel smooth the edges.
  constexpr int n = kIconSize;
  constexpr int kSamples = 4;
  // Starts as zeros, and pixels outside the tile keep alpha 0.
  std::vector<unsigned char> rgba(static_cast<size_t>(n) * n * 4);
  const float half = n / 2.0f, corner = n * 0.22f;
  const float horizon = n * 0.42f;  // where the road starts, narrow
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float tile = 0, white = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = x + (sx + 0.5f) / kSamples, py = y + (sy + 0.5f) / kSamples;
          // Distance past the inner rectangle on each axis, 0 inside it. A sample at the middle of
          // an edge has one term of about 28.04, inside the radius of 28.16; at the very corner
          // both terms are that large and the sample is left out.
          const float qx = std::max(std::fabs(px - half) - (half - corner), 0.0f);
          const float qy = std::max(std::fabs(py - half) - (half - corner), 0.0f);
          if (qx * qx + qy * qy > corner * corner) continue;
          tile += 1;
          bool mark = false;
          // The road: its two edges and two lane lines, wider and thicker towards the bottom.
          if (py > horizon) {
            const float t = (py - horizon) / (n - horizon);
            // The road widens from about 20 pixels at the horizon to about 123 at the bottom. The
            // four lines at a half and a sixth either side of the middle cut it into three equal
            // lanes.
            const float width = n * (0.16f + 0.8f * t);
            for (float lane : {-0.5f, -1.0f / 6, 1.0f / 6, 0.5f})
              if (std::fabs(px - (half + lane * width)) < 0.8f + 2.6f * t) mark = true;
          }
          // The diamond above it: a flat top, a pointed bottom.
          const float dx = std::fabs(px - half), cy = n * 0.3f, w = n * 0.17f;
          if (py >= cy - w * 0.45f && py < cy && dx < w - (cy - py) * 0.6f) mark = true;
          if (py >= cy && dx < w * (1 - (py - cy) / (w * 1.1f))) mark = true;
          if (mark) white += 1;
        }
      // White is a share of the samples inside the tile, not of all 16, so edge pixels keep their
      // colour and only alpha fades. With 8 samples inside and 4 of them white, alpha and white
      // are both 0.5.
      const float a = tile / (kSamples * kSamples), wv = tile > 0 ? white / tile : 0;
      const float shade = 1.0f - 0.2f * static_cast<float>(y) / n;  // a little darker towards the bottom
      unsigned char* p = &rgba[(static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<unsigned char>(std::lround(255 * shade * (1 - wv) + 255 * wv));
      p[1] = static_cast<unsigned char>(std::lround(68 * shade * (1 - wv) + 255 * wv));
      p[2] = static_cast<unsigned char>(std::lround(68 * shade * (1 - wv) + 255 * wv));
      p[3] = static_cast<unsigned char>(std::lround(255 * a));
    }
  std::string png;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // The writer may hand over the data in several pieces, so each is appended.
        static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
      },
      &png, n, n, 4, rgba.data(), n * 4);
  return png;
}

DeliveryReport DeliverDueNotifications(const std::string& folder, int64_t nowUtc,
                                       const std::string& busAddress) {
  DeliveryReport report;
  const std::string path = notification_schedule::PathIn(folder);
  std::vector<ScheduledNotification> entries = notification_schedule::Read(path, &report.problem);
  std::vector<ScheduledNotification> due;
  for (const ScheduledNotification& n : entries)
    if (n.fireAt <= nowUtc) due.push_back(n);
  // A stable sort keeps entries with the same time in schedule order.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
  report.due = static_cast<int>(due.size());
  // Set before the early returns, which leave the schedule as it is.
  report.left = static_cast<int>(entries.size());
  if (due.empty()) return report;

  // The service runs with its own working directory, so a relative path would mean nothing to it.
  const std::string iconPath = (std::filesystem::absolute(folder) / kIconFile).lexically_normal().string();
  // Drawn anew when missing or from an older drawing, so the service always finds the current one.
  const std::string icon = AppIconPng();
  // A failed icon write does not stop the delivery.
  if (std::string onDisk; !ReadWholeFile(iconPath, &onDisk) || onDisk != icon)
    WriteFileAtomically(iconPath, icon);

  std::vector<ScheduledNotification> posted;
  {
    Bus bus(busAddress);
    for (const ScheduledNotification& n : due) {
      if (!bus.connected() || !bus.Notify(n.content, FileUri(iconPath))) {
        // The first failure ends the loop, so the remaining entries are not each made to wait for
        // a timeout.
        report.problem = bus.problem();
        break;
      }
      posted.push_back(n);
    }
  }
  if (posted.empty()) return report;

  // Only entries the game did not change meanwhile move on; one scheduled anew stays as it is now.
  std::string error;
  bool written = notification_schedule::Update(
      path,
      [&](std::vector<ScheduledNotification>& now) {
        for (const ScheduledNotification& p : posted) {
          // Matches by the whole entry as it was read, so one that was edited or removed since
          // then is not found and is passed over.
          auto it = std::find(now.begin(), now.end(), p);
          if (it == now.end()) continue;
          if (p.period > 0) {
            it->fireAt = NextTime(p, nowUtc);
            ++report.rearmed;
          } else {
            now.erase(it);
          }
        }
        report.left = static_cast<int>(now.size());
      },
      &error);
  report.posted = static_cast<int>(posted.size());
  // The new times were counted while editing but never reached the disk. The posted count stays,
  // since those reminders were shown.
  if (!written) report.rearmed = 0;
  if (!written)
    report.problem = "the schedule could not be written back (" + error + "): shown reminders stay due";
  return report;
}

}  // namespace mz
