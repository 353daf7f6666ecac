/*
 * Handle is the entry point: it reads the clock once, has the store close the weeks that ended,
 * then picks a handler by endpoint. A handler pulls its fields through a FieldReader, asks ok()
 * before it uses them, and turns the store's outcome into a reply with the small helpers at the
 * top. The posting handlers first spend a rate-limit token; the reads do not. GetBoard puts
 * BoardCache between itself and the store, so equal lists asked within one second and one count of
 * writes share a text.
 */
#include "server/core/score_service.h"

#include <cassert>

#include "server/core/clock.h"
#include "server/core/field_reader.h"

namespace mz::server {

namespace {

Reply Refuse(int status, std::string body, std::string note) { return Reply{status, std::move(body), std::move(note)}; }

Reply BadField(const FieldReader& fields) {
  return Refuse(400, "Error: " + fields.ErrorText(), fields.ErrorText());
}

// The log gets SQLite's own text; the player only a refusal.
Reply StorageError() {
  // Handle clears the stored text before it does anything else, so what is found here does not
  // stem from an earlier request. A failure that left no text still gets a note for the log.
  const std::string& why = LastStorageError();
  return Refuse(503, "Error: storage", why.empty() ? "storage error" : "storage error: " + why);
}

Reply Busy() { return Refuse(429, "Busy", "rate limited"); }

Reply Done() { return Reply{200, "Done", ""}; }

// Splits "a,b,c" into its entries; empty entries are kept, so "1,,0" has three.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  // "1,,0" gives "1" (start 0, comma at 1), "" (start 2, comma at 2) and "0" (start 3, no comma).
  // An empty text gives one empty entry, so the result has at least one. The entries are views
  // into `text`, which must outlive them.
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(',', start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Signs and spaces are refused along with the empty text, which is why PostToper tests for "-1"
// separately. The length cap bounds the number before it is converted: 8 digits reach 99999999,
// which fits an int.
bool AllDigits(std::string_view text, size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reply formats
// ---------------------------------------------------------------------------------------------

std::string FormatBoard(const std::vector<BoardRow>& rows, const WeekInfo& week) {
  // A row becomes, for example, "Ann;u;500;120;7;3600;42;3;DE": name, avatar, score, ranked value,
  // ISO week, seconds left, pid, likes, country. The two week fields are equal for the whole list
  // and so are built once. Nothing is escaped here, so the text fields must hold neither ";" nor a
  // line feed.
  if (rows.empty()) return "null";
  std::string weekFields(1, ';');
  weekFields += std::to_string(week.isoWeek);
  weekFields.push_back(';');
  weekFields += std::to_string(week.secondsLeft);
  weekFields.push_back(';');
  std::string text;
  text.reserve(rows.size() * 96);
  for (const BoardRow& row : rows) {
    if (!text.empty()) text.push_back('\n');
    text += row.name;
    text.push_back(';');
    text += row.avatar;
    text.push_back(';');
    text += std::to_string(row.score);
    text.push_back(';');
    text += std::to_string(row.ranked);
    text += weekFields;
    text += std::to_string(row.pid);
    text.push_back(';');
    text += std::to_string(row.likes);
    text.push_back(';');
    text += row.country;
  }
  return text;
}

// Winners 5, 9 and 4 of week 12, with the second place claimed and player 9 asking, give
// "12;5,9,4;0,1,0;9". `ids` and `claimed` are parallel, in order of place. An asker without a
// player row arrives as 0 and is written as -1.
std::string FormatWinners(const WeeklyWinners& winners, int64_t askerPid) {
  std::string ids, states;
  for (size_t i = 0; i < winners.ids.size(); ++i) {
    if (i > 0) ids.push_back(','), states.push_back(',');
    ids += std::to_string(winners.ids[i]);
    states.push_back(winners.claimed[i] ? '1' : '0');
  }
  return std::to_string(winners.weekKey) + ";" + ids + ";" + states + ";" +
         (askerPid > 0 ? std::to_string(askerPid) : std::string("-1"));
}

// ---------------------------------------------------------------------------------------------
// List replies of the current second
// ---------------------------------------------------------------------------------------------

bool BoardCache::Current(uint64_t generation, int64_t second) {
  // With generation 5 and second 100 held, (5, 101) and (6, 100) empty the cache and start a new
  // period, while (4, 101) and (5, 99) are turned away. The generation counts first: a newer one
  // wins even if its second is earlier.
  if (generation == generation_ && second == second_) return true;
  // A reply made before a later write, or in an earlier second, is never kept; a later one starts
  // a new period.
  if (generation < generation_ || (generation == generation_ && second < second_)) return false;
  generation_ = generation;
  second_ = second;
  entries_.clear();
  return true;
}

std::shared_ptr<const std::string> BoardCache::Find(const std::string& key, uint64_t generation, int64_t second) {
  std::lock_guard lock(mutex_);
  if (!Current(generation, second)) return nullptr;
  // The shared pointer keeps the text alive for the caller even if another thread empties the
  // cache right after the lock is released.
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->second;
}

void BoardCache::Store(const std::string& key, uint64_t generation, int64_t second,
                       std::shared_ptr<const std::string> text) {
  std::lock_guard lock(mutex_);
  // A full cache takes no more entries until the next period empties it; the caller still has its
  // text, so only the saving is lost. When two threads made the same list at once, emplace keeps
  // the first.
  if (!Current(generation, second) || entries_.size() >= kMaxEntries) return;
  entries_.emplace(key, std::move(text));
}

// ---------------------------------------------------------------------------------------------
// Dispatch
// ---------------------------------------------------------------------------------------------

ScoreService::ScoreService(ScoreStore& store, const Clock& clock, DailyRotation rotation, ServiceOptions options)
    : store_(store),
      clock_(clock),
      rotation_(std::move(rotation)),
      options_(std::move(options)),
      limiter_(options_.posts, options_.likes) {}

bool ScoreService::CloseDueWeeks() {
  const int64_t now = clock_.NowSeconds();
  // Handle makes the same call for each request, so the timer and a request may arrive together;
  // the store sorts that out under its writer lock.
  return store_.CloseWeeksBefore(WeekOf(now).weekKey, now);
}

Reply ScoreService::Handle(Endpoint endpoint, const Form& form, std::string_view address) {
  ClearStorageError();
  // One reading of the clock serves the closing and the handler. Read again later, it could fall
  // into the next week, and a post would then be stored under a week whose predecessor is not
  // closed yet.
  const int64_t now = clock_.NowSeconds();
  const WeekInfo week = WeekOf(now);
  // Every request first closes the weeks that ended, so a week's scores are ranked before the first
  // post of the next week can replace them.
  if (!store_.CloseWeeksBefore(week.weekKey, now)) return StorageError();
  switch (endpoint) {
    case Endpoint::kPostScore: return PostScore(form, address, false, week.weekKey, now);
    case Endpoint::kPostDCScore: return PostScore(form, address, true, week.weekKey, now);
    case Endpoint::kPostLike: return PostLike(form, address, now);
    case Endpoint::kPostToper: return PostToper(form, address, now, week);
    case Endpoint::kGetScore:
    case Endpoint::kGetScoreCountry:
    case Endpoint::kGetScoreRank:
    case Endpoint::kGetDCScore: return GetBoard(endpoint, form, week, now);
    case Endpoint::kGetToper: return GetToper(form);
    case Endpoint::kGetMissions: return GetDaily(form, DailyKind::kMission, now);
    case Endpoint::kGetChallenge: return GetDaily(form, DailyKind::kChallenge, now);
    case Endpoint::kChangeLink: return ChangeLink(form);
    case Endpoint::kGetVersion: break;  // served from the content folder by the front
  }
  return Refuse(404, "null", "not a script");
}

// ---------------------------------------------------------------------------------------------
// Posts
// ---------------------------------------------------------------------------------------------

Reply ScoreService::PostScore(const Form& form, std::string_view address, bool special, int weekKey, int64_t now) {
  // The token is taken before the fields are looked at, so malformed posts count against the
  // address too.
  if (!limiter_.Allow(RateKind::kPost, address, clock_.NowMillis())) return Busy();
  FieldReader fields(form);
  fields.Choice("table", {kScoreTable});
  ScorePost post;
  post.key = fields.PlayerKey("idUser");
  post.name = fields.DisplayName("name");
  post.avatar = fields.AvatarAddress("avatar");
  post.score = fields.Count("score");
  // Exactly one of the two optional scores is set. The store picks its statement by whether
  // scoreDoge is present, and the scoreWeek check below passes over special-mode posts.
  if (special) {
    post.scoreDoge = fields.Count("scoreDoge");
  } else {
    post.scoreWeek = fields.Count("scoreWeek");
  }
  post.country = fields.CountryCode("country");
  // Counters the game always sends as 0; checked for their type, not stored.
  fields.Count("win");
  fields.Count("lose");
  fields.Count("fail");
  if (!fields.ok()) return BadField(fields);
  if (post.scoreWeek && *post.scoreWeek > post.score) {
    return Refuse(400, "Error: scoreWeek: above score", "scoreWeek above score");
  }
  if (!store_.SavePost(post, weekKey, now)) return StorageError();
  return Done();
}

Reply ScoreService::PostLike(const Form& form, std::string_view address, int64_t now) {
  if (!limiter_.Allow(RateKind::kLike, address, clock_.NowMillis())) return Busy();
  FieldReader fields(form);
  fields.Choice("table", {kScoreTable});
  const int64_t pid = fields.Count("id", 18);
  // Choice gives the position in the list, so the order matters: 0 is "add" and stands for a like,
  // 1 takes one back.
  const int action = fields.Choice("like", {"add", "rem"});
  if (!fields.ok()) return BadField(fields);
  switch (store_.Like(pid, action == 0, now)) {
    case LikeOutcome::kDone: return Done();
    case LikeOutcome::kUnknownPlayer: return Refuse(404, "Error: id: no such player", "unknown player");
    case LikeOutcome::kStorageError: break;
  }
  return StorageError();
}

Reply ScoreService::PostToper(const Form& form, std::string_view address, int64_t now, const WeekInfo& week) {
  if (!limiter_.Allow(RateKind::kPost, address, clock_.NowMillis())) return Busy();
  FieldReader fields(form);
  fields.Choice("table", {kRewardTable});
  const auto weekText = fields.OptionalText("week", 16);
  const auto ids = fields.OptionalText("idtoper", 128);
  const auto states = fields.OptionalText("sttoper", 32);
  if (!fields.ok()) return BadField(fields);

  // The combination of fields tells two kinds of post apart: idtoper alone is the hint, week with
  // sttoper is a claim. Other combinations fall through to the refusal at the end.
  if (ids && !weekText && !states) {
    // The game's view of this week's top three. Only a hint: the winners are taken from the server's
    // own ranking when the week closes, so the post is checked and compared, and nothing is stored.
    const auto entries = SplitCommas(*ids);
    if (entries.empty() || entries.size() > 3) return Refuse(400, "Error: idtoper: bad value", "idtoper: bad value");
    for (const std::string_view entry : entries) {
      if (entry != "-1" && !AllDigits(entry, 18)) {
        return Refuse(400, "Error: idtoper: bad value", "idtoper: bad value");
      }
    }
    BoardQuery query;
    query.kind = BoardKind::kWorldWeek;
    query.weekKey = week.weekKey;
    query.limit = 3;
    const auto top = store_.Board(query);
    if (!top) return StorageError();
    // Places without a player are expected as "-1": if the ranking holds just pids 5 and 9, the
    // matching hint is "5,9,-1". A shorter list is accepted but counts as different. The
    // comparison is by text, and a difference changes the log note, not the reply.
    bool same = entries.size() == 3;
    for (size_t i = 0; i < entries.size() && same; ++i) {
      const std::string own = i < top->size() ? std::to_string((*top)[i].pid) : std::string("-1");
      same = own == entries[i];
    }
    Reply reply = Done();
    if (!same) reply.note = "top-three hint differs from the server's ranking";
    return reply;
  }

  if (weekText && states && !ids) {
    // myID is read in this branch alone, since the hint form has no use for it; the reader must
    // therefore be asked a second time whether it is ok.
    const std::string key = fields.PlayerKey("myID");
    if (!fields.ok()) return BadField(fields);
    if (!AllDigits(*weekText, 8)) return Refuse(400, "Error: week: bad value", "week: bad value");
    std::vector<bool> claimed;
    for (const std::string_view entry : SplitCommas(*states)) {
      if (entry != "0" && entry != "1") return Refuse(400, "Error: sttoper: bad value", "sttoper: bad value");
      claimed.push_back(entry == "1");
    }
    // An empty optional is a storage failure, while an unknown key gives pid 0. Claim turns 0 away
    // as soon as it meets an unclaimed place that was asked for.
    const auto pid = store_.PlayerIdOfKey(key);
    if (!pid) return StorageError();
    switch (store_.Claim(std::stoi(*weekText), *pid, claimed, now)) {
      case ClaimOutcome::kClaimed: return Done();
      case ClaimOutcome::kAlreadyClaimed: return Refuse(409, "Claimed", "nothing left to claim");
      case ClaimOutcome::kNotYourPlace: return Refuse(403, "Refused", "claim of a place that is not the asker's");
      case ClaimOutcome::kWrongCount: return Refuse(400, "Error: sttoper: bad value", "sttoper: wrong count");
      case ClaimOutcome::kUnknownWeek: return Refuse(404, "Error: week: no such week", "unknown week");
      case ClaimOutcome::kStorageError: break;
    }
    return StorageError();
  }
  return Refuse(400, "Error: week, idtoper, sttoper: bad combination", "bad field combination");
}

// ---------------------------------------------------------------------------------------------
// Reads
// ---------------------------------------------------------------------------------------------

Reply ScoreService::GetBoard(Endpoint endpoint, const Form& form, const WeekInfo& week, int64_t now) {
  FieldReader fields(form);
  fields.Choice("table", {kScoreTable});
  const int64_t limit = fields.Count("limit", 4);
  BoardQuery query;
  query.weekKey = week.weekKey;
  switch (endpoint) {
    case Endpoint::kGetScore:
      fields.Choice("order", {"ScoreWeek"});
      query.kind = BoardKind::kWorldWeek;
      break;
    case Endpoint::kGetScoreCountry:
      query.country = fields.CountryCode("country");
      fields.Choice("order", {"ScoreWeek"});
      query.kind = BoardKind::kCountryWeek;
      break;
    case Endpoint::kGetScoreRank:
      fields.Choice("order", {"Score"});
      query.minScore = fields.Count("minScore");
      query.maxScore = fields.OptionalCount("maxScore");
      query.kind = BoardKind::kLeague;
      break;
    default:
      assert(endpoint == Endpoint::kGetDCScore);
      fields.Choice("order", {"ScoreDoge"});
      query.kind = BoardKind::kSpecial;
      break;
  }
  if (!fields.ok()) return BadField(fields);
  // The bound also makes the cast to int below lossless, as maxLimit is an int itself.
  if (limit < 1 || limit > options_.maxLimit) return Refuse(400, "Error: limit: out of range", "limit: out of range");
  // The upper bound is exclusive in the league query, so 1000 to 1000 could match no score.
  if (query.maxScore && *query.maxScore <= query.minScore) {
    return Refuse(400, "Error: maxScore: not above minScore", "maxScore: not above minScore");
  }
  query.limit = static_cast<int>(limit);

  // The count of writes is read before the rows: a reply is cached under a count no later than the
  // data it was made from.
  const uint64_t generation = store_.WriteGeneration();
  // A league list from 1000 to 2000 with 50 rows gets the key "K|1000|2000|50|", K being the
  // number of the kind; a missing maxScore is written as -1. The week key can be left out because
  // entries live within one second, and the second fixes the week. A new BoardQuery field that
  // changes the rows must be added here.
  std::string key;
  key.reserve(48);
  key += std::to_string(static_cast<int>(query.kind));
  for (const int64_t part : {query.minScore, query.maxScore.value_or(-1), static_cast<int64_t>(query.limit)}) {
    key.push_back('|');
    key += std::to_string(part);
  }
  key.push_back('|');
  key += query.country;
  if (auto cached = boards_.Find(key, generation, now)) return Reply{200, *cached, ""};

  const auto rows = store_.Board(query);
  if (!rows) return StorageError();
  auto text = std::make_shared<const std::string>(FormatBoard(*rows, week));
  // Stored under the count read before the query. If a write came in between, the text may already
  // hold it, and the next request, arriving with the higher count, empties the cache and reads
  // again.
  boards_.Store(key, generation, now, text);
  return Reply{200, *text, ""};
}

Reply ScoreService::GetToper(const Form& form) {
  FieldReader fields(form);
  fields.Choice("table", {kRewardTable});
  const std::string key = fields.PlayerKey("myID");
  if (!fields.ok()) return BadField(fields);
  const auto winners = store_.LastWinners();
  if (!winners) return Reply{200, "null", ""};
  const auto pid = store_.PlayerIdOfKey(key);
  if (!pid) return StorageError();
  return Reply{200, FormatWinners(*winners, *pid), ""};
}

Reply ScoreService::GetDaily(const Form& form, DailyKind kind, int64_t now) {
  FieldReader fields(form);
  fields.Choice("table", {kind == DailyKind::kMission ? kMissionTable : kChallengeTable});
  if (!fields.ok()) return BadField(fields);
  const int64_t days = DayNumber(now);
  const int dayKey = DayKeyOfDays(days);
  // A stored record goes before the rotation. An empty one is a deliberate "null" for that day,
  // unlike no record at all. Stored revisions start at 1, so the 0 used below marks an entry of
  // the rotation.
  if (const auto record = store_.Override(dayKey, kind)) {
    if (record->record.empty()) return Reply{200, "null", ""};
    return Reply{200, DailyRecordText(dayKey, record->revision, record->record), ""};
  }
  const std::string fieldsText = kind == DailyKind::kMission ? FormatMissionEntry(rotation_.MissionOfDay(days))
                                                             : FormatChallengeEntry(rotation_.ChallengeOfDay(days));
  return Reply{200, DailyRecordText(dayKey, 0, fieldsText), ""};
}

Reply ScoreService::ChangeLink(const Form& form) {
  FieldReader fields(form);
  const int64_t index = fields.Count("index", 4);
  if (!fields.ok()) return BadField(fields);
  if (options_.storeLinks.empty()) return Reply{200, "", ""};
  // An index past the end falls back to the first link: with three links, 7 gives link 0. The
  // empty list was answered above, so link 0 exists.
  const size_t i = static_cast<size_t>(index) < options_.storeLinks.size() ? static_cast<size_t>(index) : 0;
  return Reply{200, options_.storeLinks[i], ""};
}

}  // namespace mz::server
