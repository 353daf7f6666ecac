#pragma once
// The request handlers of the score server: each turns the fields of one form post into a status and
// the plain-text body the game reads, checking every field before anything is stored. No sockets
// here: the HTTP front calls Handle, tests call it directly.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/core/daily_rotation.h"
#include "server/core/endpoints.h"
#include "server/core/form.h"
#include "server/core/rate_limiter.h"
#include "server/core/score_store.h"
#include "server/core/week_clock.h"

namespace mz::server {

class Clock;

/// List replies made in the current second since the last write that may change a list. The same
/// list asked again within that second is answered from here: the reply text (whose week fields
/// change each second) is what the database would give, without reading it again.
class BoardCache {
 public:
  std::shared_ptr<const std::string> Find(const std::string& key, uint64_t generation, int64_t second);
  void Store(const std::string& key, uint64_t generation, int64_t second, std::shared_ptr<const std::string> text);

 private:
  static constexpr size_t kMaxEntries = 4096;
  bool Current(uint64_t generation, int64_t second);  // with mutex_ held; starts a newer period
  std::mutex mutex_;
  uint64_t generation_ = 0;
  int64_t second_ = -1;
  std::unordered_map<std::string, std::shared_ptr<const std::string>> entries_;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string note;  // why a request was refused, for the access log; never sent
};

struct ServiceOptions {
  int maxLimit = 100;                   // most rows one list request may ask for
  std::vector<std::string> storeLinks;  // answers of ChangeLink.php by "index"
  RateLimit posts{60, 60};              // score, special-mode and top-three posts per address
  RateLimit likes{60, 30};
};

class ScoreService {
 public:
  ScoreService(ScoreStore& store, const Clock& clock, DailyRotation rotation, ServiceOptions options);

  /// Answers one script request. `address` is the client's address, for rate limits.
  Reply Handle(Endpoint endpoint, const Form& form, std::string_view address);

  /// Closes the weeks that ended; the front calls it on a timer too, so a week closes on time even
  /// when nobody asks.
  bool CloseDueWeeks();

  const Clock& clock() const { return clock_; }

 private:
  Reply PostScore(const Form& form, std::string_view address, bool special, int weekKey, int64_t now);
  Reply PostLike(const Form& form, std::string_view address, int64_t now);
  Reply PostToper(const Form& form, std::string_view address, int64_t now, const WeekInfo& week);
  Reply GetBoard(Endpoint endpoint, const Form& form, const WeekInfo& week, int64_t now);
  Reply GetToper(const Form& form);
  Reply GetDaily(const Form& form, DailyKind kind, int64_t now);
  Reply ChangeLink(const Form& form);

  ScoreStore& store_;
  const Clock& clock_;
  DailyRotation rotation_;
  ServiceOptions options_;
  RateLimiter limiter_;
  BoardCache boards_;
};

/// List rows as the game reads them: 9 fields joined by ";", rows joined by line feeds; "null" for none.
std::string FormatBoard(const std::vector<BoardRow>& rows, const WeekInfo& week);
/// The weekly-reward row: week;id,id,id;state,state,state;askerId.
std::string FormatWinners(const WeeklyWinners& winners, int64_t askerPid);

}  // namespace mz::server
