#pragma once
// A curve of one float over time, given by keyframes. Clips hold one curve per animated channel
// (x, y, z of a position, r, g, b, a of a colour, ...).
#include <cstddef>
#include <vector>

namespace mz {

/// How a curve moves between two keys.
enum class Interpolation {
  kLinear,    // straight line between keys
  kConstant,  // holds a key's value until the next key (active flags, sprite swaps)
  kSmooth,    // cubic through the keys, eased at the first and last key and at every turning point
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::kLinear);

  static AnimationCurve Constant(float value);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  /// Adds a key; keys stay sorted by time, and a key at an existing time replaces it.
  void AddKey(float time, float value);
  void SetInterpolation(Interpolation i) { interpolation_ = i; }
  Interpolation interpolation() const { return interpolation_; }

  /// The value at `time`; before the first key it is the first value, after the last the last.
  /// An empty curve reads 0.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  /// Slope of the smooth curve at key i: flat at both ends and wherever the neighbours lie on the
  /// same side (a turning point), so a swing never overshoots the poses it was keyed with.
  float SmoothSlope(size_t i) const;

  std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
  Interpolation interpolation_ = Interpolation::kLinear;
};

}  // namespace mz
