/*
 * Parses, formats and picks the daily missions and challenges. Rows of text turn into entries
 * through strict parsers that refuse a row rather than repair it, and the tables start as the
 * built-in ones, each replaced as a whole when the content folder has its file. A day number then
 * selects an entry by its remainder, so a table repeats after its last entry and must not be
 * empty. The format functions write entries back in the layout the parsers read.
 */
#include "server/core/daily_rotation.h"

#include <charconv>
#include <fstream>

namespace mz::server {

namespace {

// Splits on `separator`; fields are kept as views into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // Empty fields are kept, so "1;;2" gives three parts and an empty text gives one; the parsers
  // can therefore insist on an exact number of parts.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

std::optional<int> Number(std::string_view text, int min, int max) {
  // Nine digits at most keep the value below 1,000,000,000, which fits an int, so the result of
  // from_chars needs no check.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < min || value > max) return std::nullopt;
  return value;
}

// The plain remainder is negative for days before 1970: -1 % 14 is -1, and adding 14 makes it the
// last index, 13.
int64_t Modulo(int64_t a, int64_t b) { return ((a % b) + b) % b; }

}  // namespace

// "2;5;2;1" becomes item 2, a count of 5, reward kind 2 and amount 1. Extra or missing fields,
// signs and spaces make the whole text invalid.
std::optional<MissionEntry> ParseMissionEntry(std::string_view text) {
  const auto parts = Split(text, ';');
  if (parts.size() != 4) return std::nullopt;
  const auto item = Number(parts[0], 0, 99);
  const auto count = Number(parts[1], 1, 100000);
  const auto kind = Number(parts[2], 0, kRewardKinds - 1);
  const auto amount = Number(parts[3], 1, 1000000);
  if (!item || !count || !kind || !amount) return std::nullopt;
  return MissionEntry{*item, *count, *kind, *amount};
}

std::optional<ChallengeEntry> ParseChallengeEntry(std::string_view text) {
  const auto parts = Split(text, ';');
  if (parts.size() != 3 || parts[0].empty() || parts[0].size() > 16) return std::nullopt;
  // With ASCII letters and digits alone, the word cannot hold a ';' or ',' that would break the
  // record apart.
  for (const char c : parts[0]) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter) return std::nullopt;
  }
  const auto kind = Number(parts[1], 0, kRewardKinds - 1);
  // The third part carries two fields of its own: "300,600" splits into 300 and 600.
  const auto range = Split(parts[2], ',');
  if (!kind || range.size() != 2) return std::nullopt;
  const auto low = Number(range[0], 0, 1000000);
  const auto high = Number(range[1], 1, 1000000);
  // The game draws low <= amount < high, so the range must hold at least one amount.
  if (!low || !high || *low >= *high) return std::nullopt;
  return ChallengeEntry{std::string(parts[0]), *kind, *low, *high};
}

std::string FormatMissionEntry(const MissionEntry& e) {
  return std::to_string(e.item) + ";" + std::to_string(e.count) + ";" + std::to_string(e.kind) + ";" +
         std::to_string(e.amount);
}

// Gives {"RUN", 0, 300, 600} as "RUN;0;300,600", which ParseChallengeEntry reads back to the same
// entry.
std::string FormatChallengeEntry(const ChallengeEntry& e) {
  return e.word + ";" + std::to_string(e.kind) + ";" + std::to_string(e.low) + "," + std::to_string(e.high);
}

// entryFields goes in unchanged, so it must already have the layout of a format function.
std::string DailyRecordText(int dayKey, int revision, std::string_view entryFields) {
  std::string text = std::to_string(dayKey) + ";" + std::to_string(revision) + ";";
  text.append(entryFields);
  return text;
}

DailyRotation DailyRotation::BuiltIn() {
  DailyRotation rotation;
  // Item indices 0..4 are the game's mission items; kinds: 0 coins, 1 keys, 2 hoverboards,
  // 3 head starts, 4 score boosters, 5 wheel spins.
  rotation.missions_ = {
      {0, 10, 0, 500}, {1, 3, 1, 2},   {2, 5, 2, 1},  {3, 4, 0, 1000}, {4, 6, 3, 1},
      {0, 20, 5, 1},   {1, 5, 0, 800}, {2, 8, 4, 1},  {3, 6, 1, 3},    {4, 10, 0, 1500},
      {0, 15, 2, 2},   {1, 8, 5, 2},   {2, 12, 1, 4}, {3, 10, 4, 2},
  };
  // The position of a row decides its days, here and in the missions, so adding or moving rows
  // changes what other days get.
  rotation.challenges_ = {
      {"RUN", 0, 300, 600},    {"JUMP", 1, 1, 3},      {"ROLL", 0, 400, 800},  {"DASH", 2, 1, 3},
      {"TRAIN", 0, 600, 1200}, {"BOARD", 5, 1, 3},     {"SKATE", 1, 2, 4},     {"MAGNET", 0, 800, 1600},
      {"ROCKET", 3, 1, 3},     {"DIAMOND", 0, 1000, 2000}, {"CITY", 4, 1, 3}, {"TEMPLE", 1, 2, 5},
      {"BOOST", 0, 500, 1000}, {"SPEED", 2, 2, 4},
  };
  return rotation;
}

std::optional<DailyRotation> DailyRotation::FromContent(const std::string& dir, std::string& error) {
  DailyRotation rotation = BuiltIn();
  // Returns true when the file was read or is absent, and false with error set when it is broken;
  // generic because the two tables hold different entry types.
  auto loadTable = [&](const std::string& name, auto parse, auto& table) -> bool {
    const std::string path = dir + "/" + name;
    std::ifstream file(path);
    if (!file) return true;  // no table: keep the built-in one
    // decltype(table) is a reference type, and decay_t strips it to the vector itself. Rows
    // collect here, so the table changes only after the whole file has parsed.
    std::decay_t<decltype(table)> loaded;
    std::string line;
    int number = 0;
    while (std::getline(file, line)) {
      ++number;
      // getline leaves the carriage return of a Windows line end, which the parsers would refuse.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // The '#' must be the first character, and a line of spaces is not blank: it goes to the
      // parser and fails.
      if (line.empty() || line[0] == '#') continue;
      auto entry = parse(line);
      if (!entry) {
        error = path + ":" + std::to_string(number) + ": not a valid entry: " + line;
        return false;
      }
      loaded.push_back(*entry);
    }
    // An empty table would make MissionOfDay or ChallengeOfDay divide by zero.
    if (loaded.empty()) {
      error = path + ": the table has no entries";
      return false;
    }
    table = std::move(loaded);
    return true;
  };
  if (!loadTable("missions.txt", ParseMissionEntry, rotation.missions_)) return std::nullopt;
  if (!loadTable("challenges.txt", ParseChallengeEntry, rotation.challenges_)) return std::nullopt;
  return rotation;
}

// With 14 entries, day 20000 takes entry 20000 % 14 = 8. The reference points into this object's
// table and is valid no longer than that.
const MissionEntry& DailyRotation::MissionOfDay(int64_t days) const {
  return missions_[static_cast<size_t>(Modulo(days, static_cast<int64_t>(missions_.size())))];
}

const ChallengeEntry& DailyRotation::ChallengeOfDay(int64_t days) const {
  return challenges_[static_cast<size_t>(Modulo(days, static_cast<int64_t>(challenges_.size())))];
}

}  // namespace mz::server
