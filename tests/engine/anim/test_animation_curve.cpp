// Curves between keyframes: each interpolation, the ends, and the smooth curve staying inside the
// range of the keys it was given.
#include <gtest/gtest.h>

#include "engine/anim/animation_curve.h"

namespace mz::test {
namespace {

// Builds AnimationCurve objects from short key lists and compares what Evaluate returns with
// values worked out by hand. Each table row carries its own keys, interpolation and sample time,
// so a row is a complete case and shares no curve with another. Two further tests cover what
// single samples cannot show: a sweep along smooth curves to check their bounds, and a key added
// at a time already taken.
struct CurveCase {
  const char* name;
  Interpolation interpolation;
  std::vector<Keyframe> keys;
  float time;
  float expected;
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, ReadsTheExpectedValue) {
  const CurveCase& c = GetParam();
  AnimationCurve curve(c.keys, c.interpolation);
  EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f);
}

const std::vector<Keyframe> kRise = {{0, 0}, {1, 10}, {2, 10}};
const std::vector<Keyframe> kSwing = {{0, -40}, {0.5f, 40}, {1, -40}};

// In kSwing, 0.25 lies halfway between the keys at -40 and 40, so an ease that treats both ends
// alike must read 0 there. The out-of-order row gives the key at time 1 first and still expects 5
// at 0.5, so the curve cannot rely on the order it was given.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluate,
    ::testing::Values(CurveCase{"linear_midway", Interpolation::kLinear, kRise, 0.25f, 2.5f},
                      CurveCase{"before_first_key_holds_it", Interpolation::kLinear, kRise, -3, 0},
                      CurveCase{"after_last_key_holds_it", Interpolation::kLinear, kRise, 9, 10},
                      CurveCase{"constant_holds_until_next_key", Interpolation::kConstant, kRise, 0.99f, 0},
                      CurveCase{"constant_takes_key_at_its_time", Interpolation::kConstant, kRise, 1, 10},
                      CurveCase{"smooth_passes_through_keys", Interpolation::kSmooth, kSwing, 0.5f, 40},
                      CurveCase{"smooth_eases_symmetrically", Interpolation::kSmooth, kSwing, 0.25f, 0},
                      CurveCase{"keys_given_out_of_order", Interpolation::kLinear, {{1, 10}, {0, 0}}, 0.5f, 5},
                      CurveCase{"empty_curve_reads_zero", Interpolation::kLinear, {}, 0.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationCurve, SmoothNeverOvershootsItsKeys) {
  // A leg swing keyed at its extremes and a rise that levels off: both must stay within their keys.
  for (const auto& keys : {kSwing, kRise, std::vector<Keyframe>{{0, 0}, {0.1f, 9}, {1, 10}}}) {
    AnimationCurve c(keys, Interpolation::kSmooth);
    float lo = keys[0].value, hi = keys[0].value;
    for (const Keyframe& k : keys) lo = std::min(lo, k.value), hi = std::max(hi, k.value);
    // The third key set climbs 9 in 0.1 s and then only 1 in 0.9 s; a tangent carried over from
    // the steep side would push the curve past 10.
    for (float t = c.startTime(); t <= c.endTime(); t += 0.01f) {
      EXPECT_GE(c.Evaluate(t), lo - 1e-4f) << "t=" << t;
      EXPECT_LE(c.Evaluate(t), hi + 1e-4f) << "t=" << t;
    }
  }
}

TEST(AnimationCurve, KeyAtAnExistingTimeReplacesIt) {
  AnimationCurve c({{0, 1}, {1, 2}});
  c.AddKey(1, 5);
  ASSERT_EQ(c.keys().size(), 2u);
  EXPECT_EQ(c.Evaluate(1), 5);
}

}  // namespace
}  // namespace mz::test
