/*
 * Drives two time-based animations, the logo's pop-in and a panel's fade. SplashLogo adds real
 * time only while playing, and Apply computes the picture from time_ alone, so Stop freezes it,
 * Play resumes it and a replay needs Rewind. FadeInPanel starts again whenever it is enabled.
 */
#include "game/state/splash_logo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

void SplashLogo::Visit(mz::FieldVisitor& v) {
  v("pieces", pieces);
  v("title", title);
  v("pieceDelay", pieceDelay);
  v("popLength", popLength);
  v("titleStart", titleStart);
  v("titleLength", titleLength);
  v("mute", mute);
}

float SplashLogo::PopScale(float t, float length) {
  // A length of 0 or less shows the piece at full size at once and keeps the division below from a
  // zero divisor.
  if (t <= 0 || length <= 0) return t > 0 ? 1.0f : 0.0f;
  if (t >= length) return 1;
  // An ease-out with a small overshoot ("back" easing), so each piece lands with a bounce.
  const float x = t / length - 1;
  const float overshoot = 1.70158f;
  // Halfway, x is -0.5 and the scale is 1 - 0.338 + 0.425 = 1.088.
  return 1 + (overshoot + 1) * x * x * x + overshoot * x * x;
}

void SplashLogo::Rewind() {
  time_ = 0;
  Apply();
}

void SplashLogo::Play() { playing_ = true; }
void SplashLogo::Stop() { playing_ = false; }

void SplashLogo::Update() {
  if (!playing_) return;
  time_ += mz::Time::unscaledDeltaTime;
  Apply();
}

void SplashLogo::Apply() {
  for (size_t i = 0; i < pieces.size(); ++i) {
    mz::RectTransform* piece = pieces[i].Get();
    if (!piece) continue;
    // With a delay of 0.08, piece 3 starts at 0.24 s; until then its scale is 0. An empty slot
    // still takes its turn.
    float s = PopScale(time_ - pieceDelay * static_cast<float>(i), popLength);
    piece->gameObject()->transform().SetLocalScale({s, s, 1});
  }
  if (mz::CanvasGroup* g = title.Get())
    g->alpha = titleLength > 0 ? std::clamp((time_ - titleStart) / titleLength, 0.0f, 1.0f) : 1.0f;
}

void FadeInPanel::Visit(mz::FieldVisitor& v) {
  v("group", group);
  v("duration", duration);
}

void FadeInPanel::OnEnable() {
  elapsed_ = 0;
  if (mz::CanvasGroup* g = group.Get()) g->alpha = 0;
}

void FadeInPanel::Update() {
  elapsed_ += mz::Time::unscaledDeltaTime;
  if (mz::CanvasGroup* g = group.Get()) g->alpha = alpha();
}

float FadeInPanel::alpha() const { return duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f; }
