/*
 * Drives a label's text, colour and size from one elapsed time. StartCount saves the label's look
 * and arms the count, Update or FixedUpdate feeds Step according to the chosen clock, and Step
 * ends through Finish, which writes the exact target and puts the saved look back.
 */
#include "engine/ui/count_up_number.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace mz {

void CountUpNumber::Visit(FieldVisitor& v) {
  v("duration", duration);
  v("peakColor", peakColor);
  v("peakSizeAdd", peakSizeAdd);
  v("clock", clock);
  v("prefix", prefix);
  v("suffix", suffix);
}

void CountUpNumber::Show(double value) {
  shown_ = value;
  if (label_) label_->text = prefix + std::to_string(static_cast<long long>(std::llround(value))) + suffix;
}

void CountUpNumber::StartCount(double target, double from) {
  // A count still running is ended first, so the colour and size saved below are the label's
  // resting ones and not a half-swollen look.
  if (counting_) Finish();
  label_ = GetComponent<Text>();
  if (!label_) return;
  baseColor_ = label_->color;
  baseSize_ = label_->fontSize;
  from_ = from;
  target_ = target;
  time_ = 0;
  counting_ = true;
  Show(from);
}

void CountUpNumber::Finish() {
  if (!counting_) return;
  counting_ = false;
  Show(target_);
  if (label_) {
    label_->color = baseColor_;
    label_->fontSize = baseSize_;
  }
}

void CountUpNumber::Step(float dt) {
  if (!counting_) return;
  time_ += dt;
  float t = duration > 0 ? mathf::Clamp01(time_ / duration) : 1;
  if (t >= 1) {
    Finish();
    return;
  }
  // Quadratic ease-out: at t = 0.5 the number has already covered 0.75 of the way, while the bump
  // below is at its peak of 1.
  float ease = 1 - (1 - t) * (1 - t);
  Show(from_ + (target_ - from_) * ease);
  // Up to the peak in the first half, back in the second.
  float bump = 1 - std::fabs(2 * t - 1);
  if (label_) {
    label_->color = Color::Lerp(baseColor_, peakColor, bump);
    label_->fontSize = baseSize_ + static_cast<int>(std::lround(peakSizeAdd * bump));
  }
}

void CountUpNumber::Update() {
  if (clock == Clock::kRealTime) Step(Time::unscaledDeltaTime);
  else if (clock == Clock::kGameTime) Step(Time::deltaTime);
}

void CountUpNumber::FixedUpdate() {
  if (clock == Clock::kFixedSteps) Step(Time::fixedDeltaTime);
}

}  // namespace mz
