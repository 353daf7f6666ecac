/*
 * Turns a pointer position into a number within a range, and that number into anchors for the fill
 * and the handle. A press or drag becomes a fraction along the track in FollowPointer, then passes
 * through SetNormalizedValue to SetValue, which stores it, moves the anchors and calls the
 * listeners. Writing the public range or direction fields does not move anything by itself; the
 * next SetValue, or Start, brings the anchors up to date.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace mz {

void Slider::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  v("direction", direction);
  v("minValue", minValue);
  v("maxValue", maxValue);
  v("wholeNumbers", wholeNumbers);
  v("value", value_);
}

// Equal limits give 0 instead of a division by zero. A reversed range works too: from 10 down to
// 0, the value 8 gives (8 - 10) / (0 - 10) = 0.2.
float Slider::normalizedValue() const {
  return maxValue == minValue ? 0 : mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t, bool notify) {
  SetValue(minValue + (maxValue - minValue) * mathf::Clamp01(t), notify);
}

void Slider::SetValue(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would differ from every stored value, itself included, and so count as a change each time.
  if (std::isnan(v)) v = lo;
  v = mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Done even when the value stays the same, since the limits or the direction may have changed.
  UpdateVisuals();
  if (!changed || !notify) return;
  // Iterates over a copy, so a listener may add or remove listeners during the call.
  auto listeners = onValueChanged;
  for (auto& f : listeners)
    if (f) f(value_);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::kBottomToTop || direction == Direction::kTopToBottom;
  bool reversed = direction == Direction::kRightToLeft || direction == Direction::kTopToBottom;
  int axis = vertical ? 1 : 0;
  auto set = [&](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
  // The fill grows from its starting edge: at t = 0.3 the anchors span 0 to 0.3, or 0.7 to 1 when
  // reversed.
  if (RectTransform* f = fillRect.Get()) {
    set(f->anchorMin, reversed ? 1 - t : 0);
    set(f->anchorMax, reversed ? 1 : t);
  }
  if (RectTransform* h = handleRect.Get()) {
    float at = reversed ? 1 - t : t;
    set(h->anchorMin, at);
    set(h->anchorMax, at);
  }
}

void Slider::FollowPointer(Vector2 screen) {
  // The track is the handle's parent (its slide area) when there is a handle, else the slider.
  RectTransform* track = rectTransform();
  if (RectTransform* h = handleRect.Get())
    if (SceneObject* p = h->gameObject()->parentObject())
      if (auto* prt = p->GetComponent<RectTransform>()) track = prt;
  if (!track) return;
  Vector2 local = track->ScreenToLocal(screen);
  const Rect& r = track->rect();
  bool vertical = direction == Direction::kBottomToTop || direction == Direction::kTopToBottom;
  bool reversed = direction == Direction::kRightToLeft || direction == Direction::kTopToBottom;
  // The rect's own origin is subtracted because it need not be 0: with x = -50 and width 200, a
  // local x of 100 gives 0.75. Positions past the ends are clamped later by SetNormalizedValue.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  SetNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace mz
