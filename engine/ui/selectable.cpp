/*
 * Tracks whether a control is held and eases its tint and scale towards the matching look each
 * frame. Pointer events only set flags; Update reads them and writes the graphic's stateTint and
 * the rect transform's effectScale, leaving the transform's own scale alone.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace mz {

void Selectable::Visit(FieldVisitor& v) {
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("pressedScale", pressedScale);
  v("fadeDuration", fadeDuration);
}

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  RectTransform* rt = rectTransform();
  // Without a RectTransform there is no group state to consult, so the control's own flag decides.
  return !rt || rt->groupsInteractable();
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  // isPressed needs both flags, so a press counts even if no enter event came first.
  inside_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::OnDisable() {
  UiBehaviour::OnDisable();
  // Clear the flags before snapping, so a control disabled while held does not come back pressed.
  pressed_ = inside_ = false;
  SnapVisuals();
}

void Selectable::SnapVisuals() {
  scaleNow_ = 1;
  if (RectTransform* rt = rectTransform()) rt->effectScale = {1, 1};
  if (Graphic* g = Target()) g->stateTint = IsInteractable() ? normalColor : disabledColor;
}

void Selectable::Update() {
  Color want = !IsInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
  float wantScale = isPressed() ? pressedScale : 1;
  float dt = Time::unscaledDeltaTime;
  // Each frame covers this share of the remaining gap: 0.016 s against 0.08 s closes a fifth of
  // it.
  float t = fadeDuration > 0 ? mathf::Clamp01(dt / fadeDuration) : 1;
  if (Graphic* g = Target()) g->stateTint = Color::Lerp(g->stateTint, want, t);
  scaleNow_ = mathf::Lerp(scaleNow_, wantScale, t);
  // Such easing only approaches its goal, so the last thousandth is snapped.
  if (std::fabs(scaleNow_ - wantScale) < 1e-3f) scaleNow_ = wantScale;
  if (RectTransform* rt = rectTransform()) rt->effectScale = {scaleNow_, scaleNow_};
}

}  // namespace mz
