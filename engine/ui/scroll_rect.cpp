/*
 * Moves the content by writing its anchoredPosition, from drags, the wheel, code and a per-frame
 * step for coasting and springing back. Each of these computes a wanted position and hands it to
 * SetContentPosition, which holds locked axes still and notifies listeners. Bounds measures
 * content against view from the last layout pass plus any movement since, and CalculateOffset
 * turns that into the correction needed to close a gap at an end. During a drag LateUpdate only
 * estimates the velocity, which it then uses for coasting after release.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/time.h"

namespace mz {

namespace {
// Maps an overshoot to a displacement that keeps growing but stays below viewSize: 100 past the
// end of a 200 view shows as about 43. The sign of the overshoot is kept.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
// Critically damped spring towards `target`, as camera followers use it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step went past the target from either side; landing exactly on it prevents
  // oscillation.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}
}  // namespace

void ScrollRect::Visit(FieldVisitor& v) {
  v("content", content);
  v("viewport", viewport);
  v("horizontal", horizontal);
  v("vertical", vertical);
  v("movementType", movementType);
  v("elasticity", elasticity);
  v("inertia", inertia);
  v("decelerationRate", decelerationRate);
  v("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return rectTransform();
}

bool ScrollRect::Bounds(Rect& cb, Rect& vb) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  // Stamp 0 means no layout pass has reached the content yet, so its rect and matrix hold nothing
  // to measure.
  if (!c || !v || c->layoutStamp() == 0) return false;
  vb = v->rect();
  Affine2 toView = v->localToScreen().Inverse() * c->localToScreen();
  cb = toView.TransformBounds(c->rect());
  // Moves since that pass (a drag this frame) count at once; the content sits directly in the view.
  Vector2 moved = c->anchoredPosition - c->laidAnchoredPosition();
  cb.x += moved.x;
  cb.y += moved.y;
  // A content smaller than the view is treated as the view's size, grown about its pivot.
  Vector2 size = cb.size(), center = cb.center();
  // Growing about the pivot keeps the pivot's edge in place: 60 high content with pivot y 1 in a
  // 100 high view gets 40 more, its centre drops by 20, and its top stays where it was.
  for (int axis = 0; axis < 2; ++axis) {
    float excess = (axis ? vb.height : vb.width) - (axis ? size.y : size.x);
    if (excess <= 0) continue;
    float pivot = axis ? c->pivot.y : c->pivot.x;
    (axis ? center.y : center.x) -= excess * (pivot - 0.5f);
    (axis ? size.y : size.x) += excess;
  }
  cb = Rect(center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y);
  return true;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 off;
  if (movementType == MovementType::kUnrestricted) return off;
  Rect cb, vb;
  if (!Bounds(cb, vb)) return off;
  if (horizontal) {
    // The result is the shift that closes the gap: content from -220 to 80 in a view from 0 to 100
    // gives 20. Content that covers the view gives 0.
    float mn = cb.xMin() + delta.x, mx = cb.xMax() + delta.x;
    if (mn > vb.xMin()) off.x = vb.xMin() - mn;
    else if (mx < vb.xMax()) off.x = vb.xMax() - mx;
  }
  if (vertical) {
    float mn = cb.yMin() + delta.y, mx = cb.yMax() + delta.y;
    if (mx < vb.yMax()) off.y = vb.yMax() - mx;
    else if (mn > vb.yMin()) off.y = vb.yMin() - mn;
  }
  return off;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  // An unchanged position returns before the listeners are called, so onValueChanged reports real
  // moves only.
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  if (!onValueChanged.empty()) {
    Vector2 n = normalizedPosition();
    // Iterates over a copy, so a listener may add or remove entries without invalidating the loop.
    auto listeners = onValueChanged;
    for (auto& f : listeners)
      if (f) f(n);
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!v || !content) return;
  dragging_ = true;
  velocity = {};
  // Both start values stay fixed for the whole drag, and OnDrag applies the total pointer travel
  // to them, so rubber-band reductions do not accumulate from event to event.
  pointerStart_ = v->ScreenToLocal(e.position);
  contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  if (!dragging_ || !v || !content) return;
  Vector2 delta = v->ScreenToLocal(e.position) - pointerStart_;
  Vector2 pos = contentStart_ + delta;
  // Past an end the content follows ever more reluctantly (elastic), or not at all (clamped).
  Vector2 off = CalculateOffset(pos - content->anchoredPosition);
  // Puts the content exactly at the end; the elastic case then gives back a damped part. Pulled
  // 100 past a 200 view, off is -100 and pos ends about 43 beyond the end.
  pos += off;
  if (movementType == MovementType::kElastic) {
    Rect cb, vb;
    // The result needs no test: off is nonzero only if Bounds succeeded inside CalculateOffset, so
    // vb is filled whenever it is used.
    Bounds(cb, vb);
    if (off.x != 0) pos.x -= RubberDelta(off.x, vb.width);
    if (off.y != 0) pos.y -= RubberDelta(off.y, vb.height);
  }
  SetContentPosition(pos);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vector2 d = e.scrollDelta;
  // A list that scrolls one way also takes wheel movement from the other axis when that is the
  // larger.
  if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
  if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
  Vector2 pos = content->anchoredPosition;
  pos.x += d.x * scrollSensitivity;
  pos.y -= d.y * scrollSensitivity;  // wheel up shows what is above
  if (movementType != MovementType::kUnrestricted) pos += CalculateOffset(pos - content->anchoredPosition);
  SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  float dt = Time::unscaledDeltaTime;
  // No time passed means nothing to move, and the velocity estimate below divides by dt.
  if (dt <= 0) return;
  Vector2 off = CalculateOffset({});
  if (!dragging_ && (off.x != 0 || off.y != 0 || velocity.x != 0 || velocity.y != 0)) {
    Vector2 pos = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis ? pos.y : pos.x;
      float& vel = axis ? velocity.y : velocity.x;
      float o = axis ? off.y : off.x;
      // Springing back takes precedence over coasting on an axis that is past its end, and happens
      // even with inertia off.
      if (movementType == MovementType::kElastic && o != 0) {
        p = SmoothDamp(p, p + o, vel, elasticity, dt);
        if (std::fabs(vel) < 1) vel = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two half-second
        // steps multiply to the same 0.135 as one full second.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        p += vel * dt;
      } else {
        vel = 0;
      }
    }
    // Coasting may have carried the content past an end in this step, so it is trimmed before
    // being applied.
    if (movementType == MovementType::kClamped) pos += CalculateOffset(pos - c->anchoredPosition);
    SetContentPosition(pos);
  }
  // Blends towards the speed of the latest frame, so one jerky frame does not decide the fling. At
  // 60 frames a second the new sample weighs about a sixth; from 0.1 s per frame it replaces the
  // old value.
  if (dragging_ && inertia && hasPrev_) {
    Vector2 now = (c->anchoredPosition - prevPosition_) / dt;
    velocity = velocity + (now - velocity) * mathf::Clamp01(dt * 10);
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  // Stored last, after this frame's own movement, so the next difference covers exactly one frame.
  prevPosition_ = c->anchoredPosition;
  hasPrev_ = true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  Vector2 n;
  if (!Bounds(cb, vb)) return n;
  // Content 300 wide starting at -50 in a 100 wide view at 0 gives 50 / 200 = 0.25. Content that
  // fits has no hidden part and reports 0.
  n.x = cb.width > vb.width ? (vb.xMin() - cb.xMin()) / (cb.width - vb.width) : 0;
  n.y = cb.height > vb.height ? (vb.yMin() - cb.yMin()) / (cb.height - vb.height) : 0;
  return n;
}

void ScrollRect::SetNormalized(int axis, float v) {
  Rect cb, vb;
  RectTransform* c = content.Get();
  if (!c || !Bounds(cb, vb)) return;
  float hidden = axis ? cb.height - vb.height : cb.width - vb.width;
  // Inverse of normalizedPosition: 0.25 with 200 hidden puts the content's lower edge 50 before
  // the view's.
  float wantMin = (axis ? vb.yMin() : vb.xMin()) - mathf::Clamp01(v) * std::max(0.0f, hidden);
  Vector2 pos = c->anchoredPosition;
  (axis ? pos.y : pos.x) += wantMin - (axis ? cb.yMin() : cb.xMin());
  // Otherwise leftover coasting would carry the content away from the requested place.
  velocity = {};
  SetContentPosition(pos);
}

}  // namespace mz
