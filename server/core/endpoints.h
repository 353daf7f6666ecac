#pragma once
// The server's names for the score scripts: the table shared with the game's client, so a route and
// the address the game calls can never differ.
#include "protocol/score_scripts.h"

namespace mz::server {

using Endpoint = score_scripts::Script;
using score_scripts::kScripts;

using score_scripts::kAvatarFolder;
using score_scripts::kPackFile;
using score_scripts::kPackFolder;

using score_scripts::kChallengeTable;
using score_scripts::kMissionTable;
using score_scripts::kRewardTable;
using score_scripts::kScoreTable;

}  // namespace mz::server
