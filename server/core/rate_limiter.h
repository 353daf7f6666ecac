#pragma once
// Token buckets per client address, one family per kind of write (score posts, likes). A bucket
// holds at most `burst` tokens and refills at `perMinute`; a request takes one token or is refused.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mz::server {

struct RateLimit {
  double perMinute = 0;  // 0 = no limit
  double burst = 0;
};

enum class RateKind { kPost = 0, kLike = 1 };

class RateLimiter {
 public:
  RateLimiter(RateLimit posts, RateLimit likes) : limits_{posts, likes} {}

  /// Takes a token for `address`; false when its bucket is empty.
  bool Allow(RateKind kind, std::string_view address, int64_t nowMillis);
  /// Buckets currently remembered (full buckets are forgotten from time to time).
  size_t TrackedCount();

 private:
  struct Bucket {
    double tokens = 0;
    int64_t updatedMillis = 0;
  };

  void ForgetFullBuckets(int64_t nowMillis);

  RateLimit limits_[2];
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_[2];
  int64_t lastSweepMillis_ = 0;
};

}  // namespace mz::server
