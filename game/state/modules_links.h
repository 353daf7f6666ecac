#pragma once
// Modules: the addresses of the score server. Every address is the server's base address followed by
// a path of the script table the server routes by (protocol/score_scripts.h). The base is a setting
// of the build (MZ_SERVER_BASE) that the command line may replace through SetServerBase.
#include <string>

#include "protocol/score_scripts.h"

#ifndef MZ_SERVER_BASE
#define MZ_SERVER_BASE "http://127.0.0.1:8080"
#endif

namespace Modules {

/// The base address built into the game.
inline constexpr const char* kServerBase = MZ_SERVER_BASE;

// Each link of the score server and its path, listed once: the fields below and SetServerBase are
// both made from this list.
#define MZ_SCORE_SERVER_LINKS(X)                                                                  \
  X(linkLoadData, mz::score_scripts::kPackFolder) /* + "Android/" + "terrainsdata" */             \
  X(linkVersionData, PathOf(Script::kGetVersion))                                                 \
  X(linkPost, PathOf(Script::kPostScore))                                                         \
  X(linkLike, PathOf(Script::kPostLike))                                                          \
  X(linkPostTop, PathOf(Script::kPostToper))                                                      \
  X(linkPostDCScore, PathOf(Script::kPostDCScore))                                                \
  X(linkGet, PathOf(Script::kGetScore))                                                           \
  X(linkGetRank, PathOf(Script::kGetScoreRank))                                                   \
  X(linkGetCountry, PathOf(Script::kGetScoreCountry))                                             \
  X(linkGetMissions, PathOf(Script::kGetMissions))                                                \
  X(linkGetChallenge, PathOf(Script::kGetChallenge))                                              \
  X(linkGetTop, PathOf(Script::kGetToper))                                                        \
  X(linkGetDCScore, PathOf(Script::kGetDCScore))                                                  \
  X(linkAvatarNull, mz::score_scripts::kAvatarFolder) /* + hero code + ".jpg" */                  \
  X(linkChange, PathOf(Script::kChangeLink))

namespace links_detail {
using mz::score_scripts::PathOf;
using mz::score_scripts::Script;
#define MZ_SCORE_SERVER_LINK_PATH(name, path) inline constexpr std::string_view name = path;
MZ_SCORE_SERVER_LINKS(MZ_SCORE_SERVER_LINK_PATH)
#undef MZ_SCORE_SERVER_LINK_PATH
}  // namespace links_detail

#define MZ_SCORE_SERVER_LINK_FIELD(name, path) \
  inline std::string name = std::string(kServerBase) + std::string(links_detail::name);
MZ_SCORE_SERVER_LINKS(MZ_SCORE_SERVER_LINK_FIELD)
#undef MZ_SCORE_SERVER_LINK_FIELD

inline std::string linkPostFBScore;         // no script on our server: friends' scores are not kept
inline std::string linkGetDataMultiplayer;  // no script on our server
inline std::string linkGetFBScore;          // no script on our server
inline std::string linkIconGame;            // icon of another game; a scene setting

/// Points every server address at `base` ("http://host:port"; trailing slashes are ignored). An
/// empty base keeps the built-in one.
void SetServerBase(std::string base);

}  // namespace Modules
