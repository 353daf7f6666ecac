#pragma once
// The score server's scripts and folders: one table that the game's client builds its addresses from
// and the server routes by. Paths are below the server's base address and are part of the protocol:
// they never change. No dependencies beyond the standard library, so both sides may include it.
#include <string_view>

namespace mz::score_scripts {

enum class Script {
  kGetVersion,
  kPostScore,
  kPostDCScore,
  kPostLike,
  kPostToper,
  kGetScore,
  kGetScoreCountry,
  kGetScoreRank,
  kGetDCScore,
  kGetToper,
  kGetMissions,
  kGetChallenge,
  kChangeLink,
};

struct ScriptPath {
  Script script;
  std::string_view path;
};

inline constexpr ScriptPath kScripts[] = {
    {Script::kGetVersion, "/Holtmire/Quendar/AssetBundles/GetVersion.php"},
    {Script::kPostScore, "/Holtmire/Quendar/PostScoreKV.php"},
    {Script::kPostDCScore, "/Holtmire/Quendar/PostDCScoreKV.php"},
    {Script::kPostLike, "/Holtmire/Quendar/PostLikeKV.php"},
    {Script::kPostToper, "/Holtmire/Quendar/PostToperKV.php"},
    {Script::kGetScore, "/Holtmire/Quendar/GetScoreKV.php"},
    {Script::kGetScoreCountry, "/Holtmire/Quendar/GetScoreCountryKV.php"},
    {Script::kGetScoreRank, "/Holtmire/Quendar/GetScoreRankKV.php"},
    {Script::kGetDCScore, "/Holtmire/Quendar/GetDCScoreKV.php"},
    {Script::kGetToper, "/Holtmire/Quendar/GetToperKV.php"},
    {Script::kGetMissions, "/Holtmire/Quendar/GetMissions.php"},
    {Script::kGetChallenge, "/Holtmire/Quendar/GetChallenge.php"},
    {Script::kChangeLink, "/Holtmire/Quendar/ChangeLink.php"},
};

/// The path of a script below the base address.
constexpr std::string_view PathOf(Script script) {
  for (const ScriptPath& entry : kScripts) {
    if (entry.script == script) return entry.path;
  }
  return {};
}

/// The terrain pack's folder; the pack file is the folder + "Android/" + "terrainsdata".
inline constexpr std::string_view kPackFolder = "/Holtmire/Quendar/AssetBundles/";
inline constexpr std::string_view kPackFile = "/Holtmire/Quendar/AssetBundles/Android/terrainsdata";
static_assert(kPackFile.substr(0, kPackFolder.size()) == kPackFolder &&
              kPackFile.substr(kPackFolder.size()) == "Android/terrainsdata");
/// The avatar folder: + hero code + ".jpg".
inline constexpr std::string_view kAvatarFolder = "/Holtmire/Quendar/Avatars/";

/// Values of the "table" field: each names one kind of stored data.
inline constexpr std::string_view kScoreTable = "useKorvala";
inline constexpr std::string_view kRewardTable = "WeeklyReward";
inline constexpr std::string_view kMissionTable = "MissionsQorb";
inline constexpr std::string_view kChallengeTable = "ChallengeQorb";

}  // namespace mz::score_scripts
