#pragma once
// What the game asks of the device: a stable identifier, the system language and the local clock.
// The clock is injectable so tests (and a developer checking a new-day rule) can set the date.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace mz {

/// The system-language enumeration the game keys its tables by.
enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
  Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
  Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
  Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
  ChineseTraditional, Hindi, Unknown
};

/// A local civil date and time (no time zone attached).
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  /// Seconds since 1970-01-01 00:00 of the same civil calendar; differences give elapsed seconds.
  int64_t ToSeconds() const;
  static DateTime FromSeconds(int64_t seconds);
  /// Day count since 1970-01-01 (for "a new day" checks).
  int64_t DayNumber() const { return ToSeconds() / 86400 - (ToSeconds() % 86400 < 0 ? 1 : 0); }
  /// 0 Sunday ... 6 Saturday.
  int DayOfWeek() const;
  bool operator==(const DateTime&) const = default;
};

namespace device {

/// A stable per-machine text of 16 characters from the 67-character alphabet (digits, Latin letters,
/// ",", "-", ".", "/", ";"), derived from the machine id; tests may set their own.
std::string UniqueIdentifier();
void SetUniqueIdentifier(std::optional<std::string> id);

/// The language of the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), or a test override.
SystemLanguage GetSystemLanguage();
void SetSystemLanguage(std::optional<SystemLanguage> lang);
/// Maps a locale text such as "pt_BR.UTF-8" or "zh_TW" to the enumeration.
SystemLanguage LanguageFromLocale(const std::string& locale);

/// The current local date and time; a fixed time set by SetNow wins, then an offset, then the OS.
DateTime Now();
void SetNow(std::optional<DateTime> fixed);
/// Shifts the reported time by `seconds` (kept across calls), e.g. to test a new day.
void SetClockOffset(int64_t seconds);
/// The moment of Now() as seconds since 1970-01-01 00:00 UTC: a fixed time set by SetNow is read in
/// the local time zone (TZ), the offset is added as in Now().
int64_t UnixTime();

/// Opens an address in the player's browser: "http://", "https://" or "file://" only, handed to
/// the desktop's opener (xdg-open) as its one argument, never through a shell. False when the
/// address is refused or the opener could not be started. Tests and headless runs put a recorder
/// in its place with SetUrlOpener.
bool OpenUrl(const std::string& url);
/// Replaces the opener (nullptr puts the desktop's back); the replacement sees only addresses
/// OpenUrl accepted.
void SetUrlOpener(std::function<bool(const std::string& url)> opener);

/// One short haptic pulse (a crash, a hard landing). The platform's window sets what is felt, a rumble
/// of the first gamepad, with SetHaptics; with none set (headless, no pad), nothing is.
void Vibrate();
void SetHaptics(std::function<void()> pulse);
/// Whether OpenUrl would hand this address on.
bool IsOpenableUrl(const std::string& url);

/// The location service of this platform: off unless a position was configured (the game's own
/// setting or MZ_LOCATION="lat,long"); it then reports that position after a short start-up.
struct LocationService {
  enum class Status { Stopped, Initializing, Running, Failed };
  static bool isEnabledByUser();
  static void Start();
  static void Stop();
  static Status status();
  static double latitude();
  static double longitude();
  /// Configures the position (nullopt: location off); `startupPolls` status reads stay Initializing.
  static void Configure(std::optional<std::pair<double, double>> position, int startupPolls = 1,
                        bool fails = false);
};

}  // namespace device
}  // namespace mz
