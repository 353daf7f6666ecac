#pragma once
// The server's notion of "now". Everything that depends on the date (week ends, the day's mission,
// rate limits) reads it through this interface, so tests and manual runs can move time by hand.
#include <atomic>
#include <cstdint>

namespace mz::server {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since 1970-01-01 00:00 UTC.
  virtual int64_t NowMillis() const = 0;
  /// Whole seconds since 1970-01-01 00:00 UTC, rounded down.
  int64_t NowSeconds() const;
};

/// The system's wall clock, shifted by a fixed offset (zero in production; `--clock-offset` for trials
/// of a week end without waiting for it).
class SystemClock final : public Clock {
 public:
  explicit SystemClock(int64_t offsetSeconds = 0) : offsetMillis_(offsetSeconds * 1000) {}
  int64_t NowMillis() const override;

 private:
  int64_t offsetMillis_;
};

/// A clock that only moves when told to; safe to read from several threads.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t startSeconds = 0) : nowMillis_(startSeconds * 1000) {}
  int64_t NowMillis() const override { return nowMillis_.load(); }
  void SetSeconds(int64_t seconds) { nowMillis_.store(seconds * 1000); }
  void AdvanceMillis(int64_t millis) { nowMillis_.fetch_add(millis); }

 private:
  std::atomic<int64_t> nowMillis_;
};

}  // namespace mz::server
