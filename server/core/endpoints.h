#pragma once
// The server's address table: every script and folder the game uses, relative to the base path.
// These names are part of the game's protocol and never change.
#include <string_view>

namespace mz::server {

enum class Endpoint {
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

struct EndpointInfo {
  Endpoint endpoint;
  std::string_view path;  // below the base path
};

inline constexpr EndpointInfo kEndpoints[] = {
    {Endpoint::kGetVersion, "/Holtmire/Quendar/AssetBundles/GetVersion.php"},
    {Endpoint::kPostScore, "/Holtmire/Quendar/PostScoreKV.php"},
    {Endpoint::kPostDCScore, "/Holtmire/Quendar/PostDCScoreKV.php"},
    {Endpoint::kPostLike, "/Holtmire/Quendar/PostLikeKV.php"},
    {Endpoint::kPostToper, "/Holtmire/Quendar/PostToperKV.php"},
    {Endpoint::kGetScore, "/Holtmire/Quendar/GetScoreKV.php"},
    {Endpoint::kGetScoreCountry, "/Holtmire/Quendar/GetScoreCountryKV.php"},
    {Endpoint::kGetScoreRank, "/Holtmire/Quendar/GetScoreRankKV.php"},
    {Endpoint::kGetDCScore, "/Holtmire/Quendar/GetDCScoreKV.php"},
    {Endpoint::kGetToper, "/Holtmire/Quendar/GetToperKV.php"},
    {Endpoint::kGetMissions, "/Holtmire/Quendar/GetMissions.php"},
    {Endpoint::kGetChallenge, "/Holtmire/Quendar/GetChallenge.php"},
    {Endpoint::kChangeLink, "/Holtmire/Quendar/ChangeLink.php"},
};

/// The terrain pack file: the pack folder + "Android/" + "terrainsdata".
inline constexpr std::string_view kPackFolder = "/Holtmire/Quendar/AssetBundles/";
inline constexpr std::string_view kPackFile = "/Holtmire/Quendar/AssetBundles/Android/terrainsdata";
/// The avatar folder: + hero code + ".jpg".
inline constexpr std::string_view kAvatarFolder = "/Holtmire/Quendar/Avatars/";

/// Values of the "table" field; each names one kind of stored data and is matched, never used as text.
inline constexpr std::string_view kScoreTable = "useKorvala";
inline constexpr std::string_view kRewardTable = "WeeklyReward";
inline constexpr std::string_view kMissionTable = "MissionsQorb";
inline constexpr std::string_view kChallengeTable = "ChallengeQorb";

}  // namespace mz::server
