/*
 * Stores keys sorted by time and evaluates the curve between them. Every key goes in through
 * AddKey, which keeps times unique, so Evaluate can use a binary search and divide by a segment's
 * span without meeting zero. Smooth curves take their slopes from SmoothSlope, worked out again on
 * each call.
 */
#include "engine/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace mz {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : interpolation_(interpolation) {
  // The input may be unsorted; of two keys at one time, the later in the list wins.
  for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}});
}

void AnimationCurve::AddKey(float time, float value) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == time)
    it->value = value;
  else
    keys_.insert(it, Keyframe{time, value});
}

float AnimationCurve::SmoothSlope(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  const Keyframe& a = keys_[i - 1];
  const Keyframe& k = keys_[i];
  const Keyframe& b = keys_[i + 1];
  float left = k.value - a.value;
  float right = b.value - k.value;
  if (left * right <= 0) return 0;  // a peak, a dip or a hold
  // Catmull-Rom slope, limited so the segments on either side stay monotone.
  float slope = (b.value - a.value) / (b.time - a.time);
  // For values 0, 1, 10 one second apart, the slope is 5 and the limit 3 * min(1, 9) = 3, so 3 is
  // used.
  float limit = 3.0f * std::min(std::abs(left / (k.time - a.time)), std::abs(right / (b.time - k.time)));
  if (std::abs(slope) > limit) slope = slope > 0 ? limit : -limit;
  return slope;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Here time lies strictly between the first and last key, so i1 is at least 1 and in range. A
  // time exactly on a key starts that key's segment, with u = 0.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  size_t i1 = static_cast<size_t>(it - keys_.begin());
  size_t i0 = i1 - 1;
  const Keyframe& k0 = keys_[i0];
  const Keyframe& k1 = keys_[i1];
  float span = k1.time - k0.time;
  float u = (time - k0.time) / span;
  switch (interpolation_) {
    case Interpolation::kConstant:
      return k0.value;
    case Interpolation::kLinear:
      return k0.value + (k1.value - k0.value) * u;
    case Interpolation::kSmooth: {
      // Cubic Hermite with slopes scaled to the segment.
      float m0 = SmoothSlope(i0) * span;
      // SmoothSlope is per second while u runs from 0 to 1, hence the factor span.
      float m1 = SmoothSlope(i1) * span;
      float u2 = u * u, u3 = u2 * u;
      // With both slopes 0 and values going from 0 to 1, u = 0.25 gives 0.15625, an eased start
      // against 0.25 for linear.
      return (2 * u3 - 3 * u2 + 1) * k0.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * k1.value +
             (u3 - u2) * m1;
    }
  }
  return k0.value;
}

}  // namespace mz
