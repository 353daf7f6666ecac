/*
 * Answers how large an element wants to be and which children count in a layout. Get starts from
 * Content, where an active layout group comes before a graphic and the current size is the last
 * resort, then applies LayoutElement overrides. A group's answer is built from its own children,
 * so one query can run down a whole subtree.
 */
#include "engine/ui/layout_utility.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"

namespace mz {

Vector2 LayoutUtility::CurrentSize(const RectTransform* rt) {
  Vector2 s = rt->rect().size();
  // With meeting anchors sizeDelta is the size itself, so a size just written by
  // LayoutGroup::Place is seen at once.
  if (rt->anchorMin.x == rt->anchorMax.x) s.x = rt->sizeDelta.x;
  if (rt->anchorMin.y == rt->anchorMax.y) s.y = rt->sizeDelta.y;
  return s;
}

LayoutSizes LayoutUtility::Content(RectTransform* rt, int axis, float crossSize) {
  const UiParts& parts = rt->parts();
  if (LayoutGroup* g = parts.layoutGroup.Get(); g && g->isActiveAndEnabled()) return g->Sizes(rt, axis, crossSize);
  Vector2 cur = CurrentSize(rt);
  if (crossSize < 0) crossSize = AxisOf(cur, 1 - axis);
  float pref = 0;
  if (Graphic* gr = parts.graphic.Get(); gr && gr->isActiveAndEnabled() && gr->ContentSize(axis, crossSize, pref))
    return {0, pref, 0};
  float s = AxisOf(cur, axis);
  return {0, s, 0};
}

LayoutSizes LayoutUtility::Get(RectTransform* rt, int axis, float crossSize) {
  LayoutSizes s = Content(rt, axis, crossSize);
  if (LayoutElement* e = rt->parts().layoutElement.Get(); e && e->isActiveAndEnabled()) {
    float mn = axis == 0 ? e->minWidth : e->minHeight;
    float pf = axis == 0 ? e->preferredWidth : e->preferredHeight;
    float fx = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pf >= 0) s.preferred = pf;
    if (fx >= 0) s.flexible = fx;
  }
  // An override can set a minimum above the preferred size; min 120 with preferred 80 yields 120.
  // Callers can rely on preferred being at least min.
  if (s.preferred < s.min) s.preferred = s.min;
  return s;
}

void LayoutUtility::LayoutChildren(RectTransform* parent, std::vector<RectTransform*>& out) {
  out.clear();
  SceneObject* o = parent->gameObject();
  for (int i = 0; i < o->childCount(); ++i) {
    SceneObject* c = o->GetChild(i);
    if (!c->activeSelf() || c->isDestroying()) continue;
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    if (LayoutElement* e = rt->parts().layoutElement.Get(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(rt);
  }
}

}  // namespace mz
