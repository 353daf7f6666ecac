/*
 * Translates between the score server's plain text and the game's records, and builds the forms
 * sent to it. Replies pass through Rows, which cuts them into lines, then Split, which cuts a line
 * into fields, and ParseIntField, which reads the numbers. Malformed input leads to skipped rows,
 * empty results or 0 rather than an error. The Form functions only fill in fields; sending them is
 * left to the caller. CropAvatar stands apart and cuts a picture down to at most 128 by 128.
 */
#include "game/online/score_protocol.h"

#include <cmath>
#include <cstdint>

namespace online {
namespace {

// Empty pieces are kept, so field positions stay fixed: "a;;b" gives three pieces, and an empty
// string gives one empty piece.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

/// Rows of a reply: trailing line feeds removed, split on line feeds, empty rows skipped.
std::vector<std::string> Rows(const std::string& reply) {
  // The literal text "null" counts as a reply without rows.
  if (reply.empty() || reply == "null") return {};
  std::string text = reply;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::vector<std::string> rows;
  for (auto& r : Split(text, '\n')) {
    // Drops the carriage return of a CRLF line end, which would otherwise stick to the last field.
    if (!r.empty() && r.back() == '\r') r.pop_back();
    if (!r.empty()) rows.push_back(std::move(r));
  }
  return rows;
}

// Sends the word "Null" in place of an empty text, so the field always has a value.
std::string OrNull(const std::string& s) { return s.empty() ? "Null" : s; }

std::string Rounded(double v) {
  // Infinity and NaN have no integer form and are sent as 0. Other values round half away from
  // zero: 2.5 becomes 3.
  if (!std::isfinite(v)) return "0";
  return std::to_string(static_cast<long long>(std::llround(v)));
}

// Both kinds of score post share these fields; secondName is the name under which scoreWeek is
// sent.
void AddScoreFields(mz::WebForm& f, const ScorePost& p, const char* secondName) {
  f.AddField("table", std::string(kScoreTable));
  f.AddField("idUser", p.idUser);
  f.AddField("name", p.name);
  f.AddField("avatar", OrNull(p.avatar));
  f.AddField("score", Rounded(p.score));
  f.AddField(secondName, Rounded(p.scoreWeek));
  f.AddField("country", OrNull(p.country));
  f.AddField("win", 0);
  f.AddField("lose", 0);
  f.AddField("fail", 0);
}

}  // namespace

// Reads an optional sign followed by digits only; an empty text, a lone sign or any other
// character, even a space, gives 0. Too large a number wraps: "4294967297" gives 1.
int ParseIntField(const std::string& s) {
  size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  if (i >= s.size()) return 0;
  uint32_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10u + static_cast<uint32_t>(s[i] - '0');  // unsigned: wraps like a 32-bit integer
  }
  // Negated while still unsigned, which is well defined for every value, including the lowest
  // 32-bit integer.
  if (neg) v = 0u - v;
  return static_cast<int32_t>(v);
}

std::vector<LeaderboardRow> ParseLeaderboard(const std::string& reply) {
  std::vector<LeaderboardRow> out;
  for (auto& row : Rows(reply)) {
    auto f = Split(row, ';');
    // Fields are read by position up to index 8, so a shorter row is skipped; extra fields are
    // ignored.
    if (f.size() < 9) continue;
    LeaderboardRow r;
    r.name = f[0];
    r.avatar = f[1];
    r.scoreAll = ParseIntField(f[2]);
    r.scoreRanked = ParseIntField(f[3]);
    r.week = ParseIntField(f[4]);
    r.secondsLeft = ParseIntField(f[5]);
    r.id = f[6];
    r.likes = f[7];
    r.country = f[8];
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<WeeklyRewardRecord> ParseWeeklyReward(const std::string& reply) {
  std::vector<WeeklyRewardRecord> out;
  for (auto& row : Rows(reply)) {
    auto f = Split(row, ';');
    if (f.size() < 4) continue;
    WeeklyRewardRecord r;
    r.week = f[0];
    r.ids = Split(f[1], ',');
    r.states = Split(f[2], ',');
    r.myServerId = f[3];
    if (r.ids.size() != r.states.size()) continue;  // the two lists go together, entry by entry
    out.push_back(std::move(r));
  }
  return out;
}

// Finds the player's first entry whose state is "0" and returns its place, counted from 1, with
// the state list as it reads after the claim. With ids 7,9,4, states 1,0,0 and own id 9, the
// result is place 2 and "1,1,0". Without such an entry the result is nullopt.
std::optional<RewardClaim> ClaimOwnPlace(const WeeklyRewardRecord& record) {
  for (size_t i = 0; i < record.ids.size() && i < record.states.size(); ++i) {
    if (record.ids[i] != record.myServerId || record.states[i] != "0") continue;
    RewardClaim claim;
    claim.place = static_cast<int>(i) + 1;
    for (size_t j = 0; j < record.states.size(); ++j) {
      if (j) claim.states += ',';
      claim.states += j == i ? std::string("1") : record.states[j];
    }
    return claim;
  }
  return std::nullopt;
}

std::vector<std::string> ParseRecord(const std::string& reply, size_t fields) {
  auto rows = Rows(reply);
  if (rows.empty()) return {};
  auto f = Split(rows.front(), ';');
  // The field count must match exactly, and only the first row is looked at; otherwise the result
  // is empty.
  if (f.size() != fields) return {};
  return f;
}

int ParseVersion(const std::string& reply) {
  if (reply.empty() || reply.find("version") == std::string::npos) return 0;
  std::string text = reply;
  const std::string tag = "version: ";
  // Removes each "version: " tag so that only the number is left: "version: 12" followed by a line
  // feed gives 12. Other remaining text, as in "version: 1.2", makes ParseIntField return 0.
  for (size_t at; (at = text.find(tag)) != std::string::npos;) text.erase(at, tag.size());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return ParseIntField(text);
}

// The result has three entries whatever the number of rows: a single row with id 5 gives
// "5,-1,-1".
std::string TopThreeIds(const std::vector<LeaderboardRow>& rows) {
  std::string out;
  for (size_t i = 0; i < 3; ++i) {
    if (i) out += ',';
    out += (i < rows.size() && !rows[i].id.empty()) ? rows[i].id : "-1";
  }
  return out;
}

mz::WebForm FormPostScore(const ScorePost& p) {
  mz::WebForm f;
  AddScoreFields(f, p, "scoreWeek");
  return f;
}

mz::WebForm FormPostScoreDC(const ScorePost& p) {
  mz::WebForm f;
  // The value still comes from scoreWeek; only the field name differs from FormPostScore.
  AddScoreFields(f, p, "scoreDoge");
  return f;
}

mz::WebForm FormLike(const std::string& likedId, bool add) {
  mz::WebForm f;
  f.AddField("table", std::string(kScoreTable));
  f.AddField("id", likedId);
  f.AddField("like", add ? "add" : "rem");
  return f;
}

mz::WebForm FormPostTop(const std::string& week, const std::string& idToper, const std::string& stToper,
                        const std::string& myId) {
  mz::WebForm f;
  f.AddField("table", std::string(kRewardTable));
  // An empty argument leaves its field out of the form altogether, unlike OrNull, which sends a
  // word in its place.
  if (!week.empty()) f.AddField("week", week);
  if (!idToper.empty()) f.AddField("idtoper", idToper);
  if (!stToper.empty()) f.AddField("sttoper", stToper);
  if (!myId.empty()) f.AddField("myID", myId);
  return f;
}

mz::WebForm FormGetScore(const std::string& limit) {
  mz::WebForm f;
  f.AddField("table", std::string(kScoreTable));
  f.AddField("limit", limit);
  f.AddField("order", "ScoreWeek");
  return f;
}

mz::WebForm FormGetScoreCountry(int limit, const std::string& country) {
  mz::WebForm f;
  f.AddField("table", std::string(kScoreTable));
  f.AddField("limit", limit);
  // Uses the same "Null" as a score post, so players posted without a country can be asked for in
  // the same way.
  f.AddField("country", OrNull(country));
  f.AddField("order", "ScoreWeek");
  return f;
}

mz::WebForm FormGetScoreRank(int limit, League league) {
  mz::WebForm f;
  f.AddField("table", std::string(kScoreTable));
  f.AddField("limit", limit);
  f.AddField("order", "Score");
  // Neighbouring leagues share a bound: 1000000 is Gold's maximum and Diamond's minimum. Legendary
  // has no maximum.
  switch (league) {
    case League::Legendary: f.AddField("minScore", "10000000"); break;
    case League::Diamond:
      f.AddField("minScore", "1000000");
      f.AddField("maxScore", "10000000");
      break;
    case League::Gold:
      f.AddField("minScore", "500000");
      f.AddField("maxScore", "1000000");
      break;
    case League::Silver:
      f.AddField("minScore", "100000");
      f.AddField("maxScore", "500000");
      break;
  }
  return f;
}

mz::WebForm FormGetDCScore(int limit) {
  mz::WebForm f;
  f.AddField("table", std::string(kScoreTable));
  f.AddField("limit", limit);
  f.AddField("order", "ScoreDoge");
  return f;
}

mz::WebForm FormGetTop(const std::string& myId) {
  mz::WebForm f;
  f.AddField("table", std::string(kRewardTable));
  f.AddField("myID", myId);
  return f;
}

mz::WebForm FormGetMissions() {
  mz::WebForm f;
  f.AddField("table", std::string(kMissionsTable));
  return f;
}

mz::WebForm FormGetChallenge() {
  mz::WebForm f;
  f.AddField("table", std::string(kChallengeTable));
  return f;
}

mz::WebForm FormChangeLink(const std::string& index) {
  mz::WebForm f;
  f.AddField("index", index);
  return f;
}

// Keeps the lower-left corner without scaling; a picture smaller than 128 in one direction keeps
// its full size there.
mz::Picture CropAvatar(const mz::Picture& p) {
  int w = std::min(p.width, 128), h = std::min(p.height, 128);
  mz::Picture out;
  // An empty picture, or a buffer shorter than four bytes per pixel, gives an empty result, so the
  // copy below cannot read past the end.
  if (w <= 0 || h <= 0 || p.rgba.size() < static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4)
    return out;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Rows are stored from the top, so the lower-left corner is the last `h` rows.
  for (int y = 0; y < h; ++y) {
    // For a picture 200 wide and 300 high, the first row copied is 300 - 128 = 172, which starts
    // at byte 172 * 200 * 4 = 137600. The source advances by the full width, the target by the
    // cropped one.
    const uint8_t* src = p.rgba.data() + (static_cast<size_t>(p.height - h + y) * static_cast<size_t>(p.width)) * 4;
    std::copy_n(src, static_cast<size_t>(w) * 4, out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
  }
  return out;
}

}  // namespace online
