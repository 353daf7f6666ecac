/*
 * Turns anchors, pivot, anchored position and size delta into each other's terms, and caches which
 * interface components sit on the object. The offset getters and SetOffsets are inverses for a
 * given pivot, and Stretch builds on them.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace mz {

RectTransform* UiBehaviour::rectTransform() const {
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

void UiBehaviour::Touch() {
  if (auto* rt = rectTransform()) rt->MarkPartsDirty();
}

void RectTransform::Visit(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}

void RectTransform::SetAnchored(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Stretch(Edges e) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Offsets grow right and up, so the right and top insets are negated to pull that corner inward.
  SetOffsets({e.left, e.bottom}, {-e.right, -e.top});
}

void RectTransform::SetSize(Vector2 size, Vector2 parentSize) {
  // The anchors already span part of the parent: for 200 wide between anchors 0 and 1 in a 300
  // wide parent, sizeDelta is -100.
  sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parentSize.x,
               size.y - (anchorMax.y - anchorMin.y) * parentSize.y};
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsets(Vector2 mn, Vector2 mx) {
  // The size comes first because the position is derived from it: corners 10 and 110 with pivot
  // 0.5 give size 100, position 60.
  sizeDelta = mx - mn;
  anchoredPosition = {mn.x + sizeDelta.x * pivot.x, mn.y + sizeDelta.y * pivot.y};
}

Rect RectTransform::canvasBounds() const {
  Rect s = screenBounds();
  float k = canvas_ ? canvas_->scaleFactor() : 1;
  return {s.x / k, s.y / k, s.width / k, s.height / k};
}

const UiParts& RectTransform::parts() {
  SceneObject* o = gameObject();
  // A component added or removed without waking (on an inactive object) changes the count.
  if (partsDirty_ || o->components().size() != partsComponentCount_) {
    // Start empty, or handles to components that have gone would linger.
    parts_ = {};
    for (auto& c : o->components())
      if (auto* u = dynamic_cast<UiBehaviour*>(c.get()); u && !c->isDestroying()) u->Contribute(parts_);
    partsComponentCount_ = o->components().size();
    partsDirty_ = false;
  }
  return parts_;
}

}  // namespace mz
