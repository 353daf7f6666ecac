#pragma once
// The seedable random source. Integer draws exclude the upper bound; a percentage p passes when a
// draw in [0, 100) falls below p.
#include <cstdint>
#include <random>

namespace mz {

class Random {
 public:
  static void Seed(uint64_t seed) { Engine().seed(seed); }
  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
  }
  /// Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Engine());
  }
  static float value() { return Range(0.0f, 1.0f); }
  static bool Percent(float p) { return static_cast<float>(Range(0, 100)) < p; }

 private:
  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x6d7a74726b);
    return engine;
  }
};

}  // namespace mz
