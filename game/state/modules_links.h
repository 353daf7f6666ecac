#pragma once
// Modules: the addresses of the score server. Every address is the server's base address followed by
// a fixed path. The base is a setting of the build (MZ_SERVER_BASE) that the command line may
// replace through SetServerBase.
#include <string>

#ifndef MZ_SERVER_BASE
#define MZ_SERVER_BASE "http://127.0.0.1:8080"
#endif

namespace Modules {

/// The base address built into the game.
inline constexpr const char* kServerBase = MZ_SERVER_BASE;

inline std::string linkLoadData = std::string(kServerBase) + "/Holtmire/Quendar/AssetBundles/";  // terrain pack folder
inline std::string linkVersionData = std::string(kServerBase) + "/Holtmire/Quendar/AssetBundles/GetVersion.php";
inline std::string linkPost = std::string(kServerBase) + "/Holtmire/Quendar/PostScoreKV.php";
inline std::string linkLike = std::string(kServerBase) + "/Holtmire/Quendar/PostLikeKV.php";
inline std::string linkPostTop = std::string(kServerBase) + "/Holtmire/Quendar/PostToperKV.php";
inline std::string linkPostFBScore;  // no script on our server: friends' scores are not kept
inline std::string linkPostDCScore = std::string(kServerBase) + "/Holtmire/Quendar/PostDCScoreKV.php";
inline std::string linkGet = std::string(kServerBase) + "/Holtmire/Quendar/GetScoreKV.php";
inline std::string linkGetRank = std::string(kServerBase) + "/Holtmire/Quendar/GetScoreRankKV.php";
inline std::string linkGetCountry = std::string(kServerBase) + "/Holtmire/Quendar/GetScoreCountryKV.php";
inline std::string linkGetDataMultiplayer;  // no script on our server
inline std::string linkGetMissions = std::string(kServerBase) + "/Holtmire/Quendar/GetMissions.php";
inline std::string linkGetChallenge = std::string(kServerBase) + "/Holtmire/Quendar/GetChallenge.php";
inline std::string linkGetTop = std::string(kServerBase) + "/Holtmire/Quendar/GetToperKV.php";
inline std::string linkGetFBScore;  // no script on our server
inline std::string linkGetDCScore = std::string(kServerBase) + "/Holtmire/Quendar/GetDCScoreKV.php";
inline std::string linkAvatarNull = std::string(kServerBase) + "/Holtmire/Quendar/Avatars/";  // + hero code + ".jpg"
inline std::string linkIconGame;  // icon of another game; a scene setting
inline std::string linkChange = std::string(kServerBase) + "/Holtmire/Quendar/ChangeLink.php";

/// Points every server address at `base` ("http://host:port"; trailing slashes are ignored). An
/// empty base keeps the built-in one.
void SetServerBase(std::string base);

}  // namespace Modules
