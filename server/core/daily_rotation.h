#pragma once
// The day's mission and challenge. Without an operator's record for a day, the day's entry of a
// rotation table is used: the built-in table, or the tables of the content folder.
//
// A record as the game reads it: "DAYKEY;REVISION;" followed by the entry's own fields, where
// DAYKEY is the UTC day as YYYYMMDD and REVISION is 0 for the rotation and the operator's revision
// otherwise. The first two fields only make a record distinct, so a changed record of the same day
// is a new one for the players.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz::server {

/// "ITEM;COUNT;KIND;AMOUNT": collect COUNT items of mission item ITEM in one run, get AMOUNT of
/// reward kind KIND.
struct MissionEntry {
  int item = 0;
  int count = 1;
  int kind = 0;
  int amount = 100;
};

/// "WORD;KIND;LOW,HIGH": collect the letters of WORD in order, get between LOW and HIGH - 1 of KIND.
struct ChallengeEntry {
  std::string word;
  int kind = 0;
  int low = 1;
  int high = 2;
};

inline constexpr int kRewardKinds = 7;  // coins, keys, hoverboards, head starts, boosters, spins, cards

std::optional<MissionEntry> ParseMissionEntry(std::string_view text);
std::optional<ChallengeEntry> ParseChallengeEntry(std::string_view text);
std::string FormatMissionEntry(const MissionEntry& entry);
std::string FormatChallengeEntry(const ChallengeEntry& entry);
/// The record text the game receives.
std::string DailyRecordText(int dayKey, int revision, std::string_view entryFields);

class DailyRotation {
 public:
  static DailyRotation BuiltIn();
  /// The built-in tables, each replaced by `DIR/missions.txt` / `DIR/challenges.txt` when that file
  /// exists (one entry a line; blank lines and lines starting with "#" are skipped). Nullopt with
  /// `error` naming the file and line when a table is broken or empty.
  static std::optional<DailyRotation> FromContent(const std::string& dir, std::string& error);

  /// The entry of a day (days since 1970-01-01): consecutive days take consecutive entries.
  const MissionEntry& MissionOfDay(int64_t days) const;
  const ChallengeEntry& ChallengeOfDay(int64_t days) const;
  size_t missionCount() const { return missions_.size(); }
  size_t challengeCount() const { return challenges_.size(); }

 private:
  std::vector<MissionEntry> missions_;
  std::vector<ChallengeEntry> challenges_;
};

}  // namespace mz::server
