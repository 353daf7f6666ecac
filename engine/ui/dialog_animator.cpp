/*
 * Runs a small state machine that turns elapsed time into the scale of the object and the alpha
 * and input flags of its CanvasGroup. SetTrigger picks the state and restarts the clock, Update
 * advances it, and both hand over to Apply, which derives the whole look from the state and
 * normalizedTime. When the time runs out, Update moves on to the resting state and reports it.
 */
#include "engine/ui/dialog_animator.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"

namespace mz {

namespace {
float EaseOutBack(float t, float s) {
  float u = t - 1;
  return 1 + u * u * ((s + 1) * u + s);
}
float EaseOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
float EaseInCubic(float t) { return t * t * t; }
}  // namespace

void DialogAnimator::Visit(FieldVisitor& v) {
  v("openDuration", openDuration);
  v("closeDuration", closeDuration);
  v("startScale", startScale);
  v("overshoot", overshoot);
  v("closeScale", closeScale);
  v("hideWhenClosed", hideWhenClosed);
  v("useUnscaledTime", useUnscaledTime);
}

CanvasGroup* DialogAnimator::Group() {
  auto* g = GetComponent<CanvasGroup>();
  if (!g) g = gameObject()->AddComponent<CanvasGroup>();
  return g;
}

std::string_view DialogAnimator::currentState() const {
  // A box that is not shown is closed, whatever it did last.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return kClosed;
  switch (state_) {
    case State::kClosed: return kClosed;
    case State::kOpening: return kOpening;
    case State::kOpen: return kOpen;
    case State::kClosing: return kClosing;
  }
  return kClosed;
}

float DialogAnimator::normalizedTime() const {
  if (state_ == State::kOpening) return openDuration > 0 ? mathf::Clamp01(time_ / openDuration) : 1;
  if (state_ == State::kClosing) return closeDuration > 0 ? mathf::Clamp01(time_ / closeDuration) : 1;
  return 1;
}

void DialogAnimator::SetTrigger(std::string_view trigger) {
  SceneObject* o = gameObject();
  if (trigger == kTriOpen) {
    // An inactive box wakes first; a box that was mid-close turns round from where it stands.
    state_ = State::kOpening;
    time_ = 0;
    if (!o->activeSelf()) o->SetActive(true);
  } else if (trigger == kTriClose) {
    // Nothing is on show to animate, so the box goes straight to closed and onTransitionEnd is not
    // called.
    if (state_ == State::kClosed || !o->activeInHierarchy()) {
      state_ = State::kClosed;
      if (hideWhenClosed) o->SetActive(false);
      return;
    }
    state_ = State::kClosing;
    time_ = 0;
  } else {
    return;
  }
  Apply();
}

void DialogAnimator::Apply() {
  float t = normalizedTime();
  float scale = 1, alpha = 1;
  bool interactive = true;
  switch (state_) {
    case State::kOpening:
      scale = startScale + (1 - startScale) * EaseOutBack(t, overshoot);
      // The fade runs 1.6 times faster than the pop: it is complete at t = 0.625, which is 0.2 s
      // into the default 0.32 s.
      alpha = EaseOutCubic(mathf::Clamp01(t * 1.6f));
      break;
    case State::kClosing:
      scale = 1 + (closeScale - 1) * EaseInCubic(t);
      alpha = 1 - EaseOutCubic(t);
      interactive = false;
      break;
    case State::kClosed:
      alpha = 0;
      interactive = false;
      break;
    case State::kOpen: break;
  }
  gameObject()->transform().SetLocalScale({scale, scale, 1});
  CanvasGroup* g = Group();
  g->alpha = alpha;
  g->interactable = interactive;
  // A closing box still catches hits although its controls are off, so a press on it does not fall
  // through to what lies behind.
  g->blocksRaycasts = state_ != State::kClosed;
}

void DialogAnimator::Update() {
  if (state_ != State::kOpening && state_ != State::kClosing) return;
  time_ += useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  bool done = normalizedTime() >= 1;
  if (!done) {
    Apply();
    return;
  }
  bool closing = state_ == State::kClosing;
  state_ = closing ? State::kClosed : State::kOpen;
  Apply();
  if (closing) gameObject()->transform().SetLocalScale({1, 1, 1});
  if (closing && hideWhenClosed) gameObject()->SetActive(false);
  // Comes last, so a callback that sets a new trigger is not overwritten by the steps above.
  if (onTransitionEnd) onTransitionEnd(currentState());
}

}  // namespace mz
