/*
 * Answers questions about the machine and the player's settings: date arithmetic, a stable device
 * id, language, clock, location, opening links and vibration. Most answers come from the system
 * unless a setter has put a value or callback in the file-level state, which then takes
 * precedence. The clock offset applies on top of both the real and the fixed time. Location is
 * simulated from a configured position and moves through its states as it is polled. None of this
 * state is locked.
 */
#include "engine/device/device.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace mz {

// Howard Hinnant's civil-date algorithms: exact for every proleptic Gregorian date.
int64_t DateTime::ToSeconds() const {
  // Years are counted from March, which puts the leap day at the end of the year, so month lengths
  // need no leap case.
  int64_t y = year - (month <= 2 ? 1 : 0);
  // Division rounds toward zero, so negative years are shifted to land in the right 400-year era.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t mp = (month + 9) % 12;
  // Gives the days before each month counted from March: 0 for March, 31 for April, 61 for May.
  int64_t doy = (153 * mp + 2) / 5 + day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
  // 1970-01-01 the era is 4 and doe is 135080, which comes to day 0.
  int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
  int64_t days = s / 86400;
  int64_t rem = s % 86400;
  // For -1 the division gives day 0 and remainder -1; the fix makes it day -1 and second 86399,
  // which is 1969-12-31 23:59:59.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t doe = days - era * 146097;
  // Takes out the leap days so that a plain division by 365 gives the year. The last term keeps
  // the final day of an era in year 399 instead of 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  DateTime t;
  t.year = static_cast<int>(y + (m <= 2 ? 1 : 0));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem % 3600 / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

int DateTime::DayOfWeek() const {
  int64_t days = DayNumber();
  int64_t w = (days + 4) % 7;  // 1970-01-01 was a Thursday
  // Sunday is 0. The remainder is negative for days well before 1970: day -5 gives -1, which
  // becomes 6, a Saturday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

namespace device {
namespace {
// Holds either the computed id or one that was set; clearing it makes the next call compute it
// again.
std::optional<std::string> gId;
std::optional<SystemLanguage> gLang;
std::optional<DateTime> gNow;
int64_t gOffset = 0;

// The id is written in these 67 characters, so a change to their order or number changes the id of
// every device.
constexpr std::string_view kAlphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;";

// The start value can be passed in, so a second hash of the same text can differ from the first.
// Overflow wraps, as is defined for unsigned numbers.
uint64_t Fnv1a(std::string_view s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Gives an empty string when the file cannot be read, which sends the caller to its next source.
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return line;
}
}  // namespace

std::string UniqueIdentifier() {
  if (gId) return *gId;
  std::string seed = ReadFirstLine("/etc/machine-id");
  if (seed.empty()) seed = ReadFirstLine("/var/lib/dbus/machine-id");
  if (seed.empty()) {
    const char* host = std::getenv("HOSTNAME");
    seed = std::string("mizzletrek-") + (host ? host : "host");
  }
  // Two independent hashes give 16 characters; the machine id itself never leaves the device.
  std::string id;
  uint64_t a = Fnv1a(seed), b = Fnv1a(seed, a ^ 0x9e3779b97f4a7c15ull);
  // Takes base-67 digits, lowest first. Eight of them need about 49 bits, so the 64-bit hash does
  // not run out.
  for (int i = 0; i < 8; ++i) {
    id += kAlphabet[a % kAlphabet.size()];
    a /= kAlphabet.size();
  }
  for (int i = 0; i < 8; ++i) {
    id += kAlphabet[b % kAlphabet.size()];
    b /= kAlphabet.size();
  }
  gId = id;
  return id;
}

void SetUniqueIdentifier(std::optional<std::string> id) { gId = std::move(id); }

// Reads the leading letters as the language and those after "_" or "-" as the region, so
// "pt_BR.UTF-8" gives "pt" and "BR" and the rest is ignored. Letter case does not matter.
SystemLanguage LanguageFromLocale(const std::string& locale) {
  std::string lang, region;
  size_t i = 0;
  while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
  if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
    ++i;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
      region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
  }
  struct Entry {
    const char* code;
    SystemLanguage lang;
  };
  // Several codes may share a language; "iw" and "in" are the older codes for Hebrew and
  // Indonesian.
  static const Entry kTable[] = {
      {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
      {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
      {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
      {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
      {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
      {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
      {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
      {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},    {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
      {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
      {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
      {"ru", SystemLanguage::Russian},   {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
      {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
      {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
      {"th", SystemLanguage::Thai},      {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
      {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
  };
  // Chinese is the one language where the region decides; without a region it is Simplified.
  if (lang == "zh")
    return (region == "TW" || region == "HK" || region == "MO") ? SystemLanguage::ChineseTraditional
                                                                : SystemLanguage::ChineseSimplified;
  for (const auto& e : kTable)
    if (lang == e.code) return e.lang;
  return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
  if (gLang) return *gLang;
  // Tried in this order, and the first variable that names a known language wins. An unknown one
  // falls through to the next instead of ending the search.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    s = s.substr(0, s.find(':'));  // LANGUAGE may list several
    // These locales mean no language preference, so they must not count as an answer.
    if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
    SystemLanguage l = LanguageFromLocale(s);
    if (l != SystemLanguage::Unknown) return l;
  }
  return SystemLanguage::English;
}

void SetSystemLanguage(std::optional<SystemLanguage> lang) { gLang = lang; }

DateTime Now() {
  // Going through seconds lets the offset carry across days, months and years.
  if (gNow) return DateTime::FromSeconds(gNow->ToSeconds() + gOffset);
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
             local.tm_sec};
  return gOffset ? DateTime::FromSeconds(d.ToSeconds() + gOffset) : d;
}

void SetNow(std::optional<DateTime> fixed) { gNow = fixed; }

int64_t UnixTime() {
  if (!gNow) return static_cast<int64_t>(std::time(nullptr)) + gOffset;
  // The fixed time is local wall time, as Now() returns it, so mktime turns it into UTC with the
  // machine's time zone.
  std::tm local{};
  local.tm_year = gNow->year - 1900;
  local.tm_mon = gNow->month - 1;
  local.tm_mday = gNow->day;
  local.tm_hour = gNow->hour;
  local.tm_min = gNow->minute;
  local.tm_sec = gNow->second;
  local.tm_isdst = -1;  // the zone's own rule says whether summer time holds then
  return static_cast<int64_t>(std::mktime(&local)) + gOffset;
}

namespace {
struct LocationState {
  bool configured = false;
  std::optional<std::pair<double, double>> position;
  int startupPolls = 1;
  bool fails = false;
  LocationService::Status status = LocationService::Status::Stopped;
  int pollsLeft = 0;
};
LocationState& Loc() {
  // The environment is read once, on first use; later changes to the variable have no effect.
  static LocationState s = [] {
    LocationState l;
    if (const char* env = std::getenv("MZ_LOCATION"); env && *env) {
      double lat = 0, lon = 0;
      // Both numbers must parse, or the position stays unset and the service counts as disabled.
      if (std::sscanf(env, "%lf,%lf", &lat, &lon) == 2) l.position = std::make_pair(lat, lon);
    }
    return l;
  }();
  return s;
}
}  // namespace

bool LocationService::isEnabledByUser() { return Loc().position.has_value(); }
void LocationService::Start() {
  auto& l = Loc();
  if (!l.position) {
    l.status = Status::Failed;
    return;
  }
  l.status = Status::Initializing;
  l.pollsLeft = l.startupPolls;
}
void LocationService::Stop() { Loc().status = Status::Stopped; }
LocationService::Status LocationService::status() {
  auto& l = Loc();
  // Each call while initializing uses up one poll, so asking is what moves the service on. With
  // startupPolls at 1 the first call still says Initializing and the second gives Running, or
  // Failed when so configured.
  if (l.status == Status::Initializing && l.pollsLeft-- <= 0) l.status = l.fails ? Status::Failed : Status::Running;
  return l.status;
}
// Gives 0 without a position and does not look at the status, so callers check that first.
double LocationService::latitude() { return Loc().position ? Loc().position->first : 0; }
double LocationService::longitude() { return Loc().position ? Loc().position->second : 0; }
void LocationService::Configure(std::optional<std::pair<double, double>> position, int startupPolls, bool fails) {
  auto& l = Loc();
  l.position = position;
  l.startupPolls = startupPolls;
  l.fails = fails;
  // New settings take effect at the next Start().
  l.status = Status::Stopped;
}
void SetClockOffset(int64_t seconds) { gOffset = seconds; }

// ---- the browser ----------------------------------------------------------------------------------

namespace {
std::function<bool(const std::string&)> gOpener;
std::vector<pid_t> gOpenerPids;  // openers started and not yet reaped

// Starts the opener and returns without waiting for it; true means the program was started, not
// that a page was shown.
bool DesktopOpen(const std::string& url) {
  // Openers that finished since the last call are reaped, so none lingers as a zombie.
  for (auto it = gOpenerPids.begin(); it != gOpenerPids.end();)
    it = waitpid(*it, nullptr, WNOHANG) != 0 ? gOpenerPids.erase(it) : it + 1;
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Found through PATH and run without a shell, so the URL arrives as one argument whatever
  // characters it holds.
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  gOpenerPids.push_back(pid);
  return true;
}
}  // namespace

// The scheme must be in lower case, and control characters anywhere in the text refuse it.
bool IsOpenableUrl(const std::string& url) {
  bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("file://", 0) == 0;
  if (!scheme) return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenUrl(const std::string& url) {
  // Checked before the choice of opener, so a custom one gets only URLs that passed.
  if (!IsOpenableUrl(url)) return false;
  return gOpener ? gOpener(url) : DesktopOpen(url);
}

void SetUrlOpener(std::function<bool(const std::string& url)> opener) { gOpener = std::move(opener); }

// ---- haptics ------------------------------------------------------------------------------------

namespace {
std::function<void()> gHaptics;
}  // namespace

void Vibrate() {
  // Does nothing until a pulse callback has been set.
  if (gHaptics) gHaptics();
}

void SetHaptics(std::function<void()> pulse) { gHaptics = std::move(pulse); }

}  // namespace device
}  // namespace mz
