#pragma once
// The score server's formats as the client writes and reads them: the form of every request and the
// readers of every reply. Pure functions, so each rule is tested without a server.
#include <optional>
#include <string>
#include <vector>

#include "engine/net/web_request.h"
#include "protocol/score_scripts.h"

namespace online {

/// Name of the game's score table, sent in the "table" field of every score, list and like request;
/// the other tables name the reward record and the day's mission and challenge.
using mz::score_scripts::kChallengeTable;
using mz::score_scripts::kRewardTable;
using mz::score_scripts::kScoreTable;
inline constexpr std::string_view kMissionsTable = mz::score_scripts::kMissionTable;

/// One leaderboard row: nine fields separated by ";".
struct LeaderboardRow {
  std::string name;
  std::string avatar;      // "Null" = no picture
  int scoreAll = 0;        // all-time best
  int scoreRanked = 0;     // what the list is ordered by (weekly or special-mode score)
  int week = 0;            // number of the current week
  int secondsLeft = 0;     // seconds left in the current week
  std::string id;
  std::string likes;
  std::string country;
};

/// Rows of a list reply; "null" or an empty reply give none. Trailing line feeds are dropped, empty
/// rows skipped; a row with fewer than nine fields is skipped, integers that do not parse read 0.
std::vector<LeaderboardRow> ParseLeaderboard(const std::string& reply);

/// The weekly-reward record: week, the ids of the top three, their claim states, the asker's id.
struct WeeklyRewardRecord {
  std::string week;
  std::vector<std::string> ids;
  std::vector<std::string> states;
  std::string myServerId;
};
std::vector<WeeklyRewardRecord> ParseWeeklyReward(const std::string& reply);

/// The claim of a reward record: the first place (1 to 3) held by the asker's server id and not yet
/// claimed, and the states with that place turned to "1", joined by ",". Nothing when the asker
/// holds no unclaimed place.
struct RewardClaim {
  int place = 0;
  std::string states;
};
std::optional<RewardClaim> ClaimOwnPlace(const WeeklyRewardRecord& record);

/// A mission (6 fields) or challenge (5 fields) record; empty when the reply is "null", empty or
/// has another number of fields.
std::vector<std::string> ParseRecord(const std::string& reply, size_t fields);

/// "version: 7" reads 7; an empty reply or one without "version" reads 0 (as does a bad number).
int ParseVersion(const std::string& reply);

/// The ids (field 6) of rows 0, 1 and 2 joined by ",", "-1" for a missing or empty row.
std::string TopThreeIds(const std::vector<LeaderboardRow>& rows);

/// Decimal integer like the game's parser: optional sign, digits, wrapping as 32-bit; junk reads 0.
int ParseIntField(const std::string& s);

// ---- request forms ------------------------------------------------------------------------------

struct ScorePost {
  std::string idUser;
  std::string name;
  std::string avatar;   // "" goes out as "Null"
  double score = 0;     // rounded to the nearest integer when sent
  double scoreWeek = 0; // or the special-mode score for the special-mode post
  std::string country;  // "" goes out as "Null"
};
mz::WebForm FormPostScore(const ScorePost& p);
mz::WebForm FormPostScoreDC(const ScorePost& p);
mz::WebForm FormLike(const std::string& likedId, bool add);
/// The top-three hint (idToper alone) or a reward claim (week and stToper). A claim names the asker,
/// "myID" = the device id, because the server lets a claim turn only the asker's own places. Each
/// field is sent only when it is not empty.
mz::WebForm FormPostTop(const std::string& week, const std::string& idToper, const std::string& stToper,
                        const std::string& myId);
/// Worldwide weekly list; `limit` is sent as written ("3" from the loader, "15" from the results page).
mz::WebForm FormGetScore(const std::string& limit);
mz::WebForm FormGetScoreCountry(int limit, const std::string& country);

enum class League { Legendary, Diamond, Gold, Silver };
mz::WebForm FormGetScoreRank(int limit, League league);
mz::WebForm FormGetDCScore(int limit);
mz::WebForm FormGetTop(const std::string& myId);
mz::WebForm FormGetMissions();
mz::WebForm FormGetChallenge();
mz::WebForm FormChangeLink(const std::string& index);

/// Pictures are cut from the lower-left corner, at most 128 x 128 pixels.
mz::Picture CropAvatar(const mz::Picture& p);

}  // namespace online
