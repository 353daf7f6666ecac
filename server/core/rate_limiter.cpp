/*
 * Keeps a token bucket per address and kind, refilled lazily: nothing runs between requests, and
 * Allow works out the tokens gained from the time since the bucket was last touched. The mutex
 * guards the buckets and the sweep time, so ForgetFullBuckets relies on Allow already holding it.
 */
#include "server/core/rate_limiter.h"

#include <algorithm>

namespace mz::server {

namespace {
constexpr int64_t kSweepEveryMillis = 60'000;
}

bool RateLimiter::Allow(RateKind kind, std::string_view address, int64_t nowMillis) {
  const int k = static_cast<int>(kind);
  const RateLimit& limit = limits_[k];
  if (limit.perMinute <= 0) return true;
  std::lock_guard lock(mutex_);
  if (nowMillis - lastSweepMillis_ >= kSweepEveryMillis) ForgetFullBuckets(nowMillis);
  auto [it, inserted] = buckets_[k].try_emplace(std::string(address));
  Bucket& bucket = it->second;
  if (inserted) {
    bucket.tokens = std::max(1.0, limit.burst);
  } else {
    const double elapsedMinutes = static_cast<double>(std::max<int64_t>(0, nowMillis - bucket.updatedMillis)) / 60000.0;
    bucket.tokens = std::min(std::max(1.0, limit.burst), bucket.tokens + elapsedMinutes * limit.perMinute);
  }
  // The time moves on after a refusal too, since the gain is already in tokens. At 60 per minute,
  // an empty bucket has 0.5 after 500 ms and is refused, then reaches 1.0 after another 500 ms.
  bucket.updatedMillis = nowMillis;
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

size_t RateLimiter::TrackedCount() {
  std::lock_guard lock(mutex_);
  return buckets_[0].size() + buckets_[1].size();
}

void RateLimiter::ForgetFullBuckets(int64_t nowMillis) {
  lastSweepMillis_ = nowMillis;
  for (int k = 0; k < 2; ++k) {
    const RateLimit& limit = limits_[k];
    const double capacity = std::max(1.0, limit.burst);
    // A full bucket equals a newly created one, so dropping it changes no later answer.
    std::erase_if(buckets_[k], [&](const auto& entry) {
      const double elapsedMinutes = static_cast<double>(nowMillis - entry.second.updatedMillis) / 60000.0;
      return entry.second.tokens + elapsedMinutes * limit.perMinute >= capacity;
    });
  }
}

}  // namespace mz::server
