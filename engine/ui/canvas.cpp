/*
 * Turns a tree of scene objects into a flat list of nodes in drawing order, then replays that list
 * as geometry. Layout picks the scale, clears the list and walks the tree depth first, so a node's
 * rect and matrix build on values its parent has just settled. Clip, alpha and the two hit flags
 * travel down by value in WalkState, so what one subtree changes does not reach its siblings. Draw
 * uses the nodes of the last Layout, whose raw pointers hold only while those objects live.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_static.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/shadow.h"

namespace mz {

namespace {
std::vector<Canvas*>& Enabled() {
  return ProcessStatic<std::vector<Canvas*>>::Get();  // outlives every canvas
}
// Only grows, so a canvas that is disabled and enabled again moves in front of others with the
// same sortingOrder.
uint64_t nextEnableOrder = 1;
}  // namespace

void Canvas::Visit(FieldVisitor& v) {
  v("scaleMode", scaleMode);
  v("referenceResolution", referenceResolution);
  v("screenMatchMode", screenMatchMode);
  v("matchWidthOrHeight", matchWidthOrHeight);
  v("constantScale", constantScale);
  v("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
  UiBehaviour::OnEnable();
  enableOrder_ = nextEnableOrder++;
  Enabled().push_back(this);
}

void Canvas::OnDisable() {
  UiBehaviour::OnDisable();
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

// A canvas below another active one is left out, because the outer canvas's walk already lays out
// its objects. A disabled canvas further up does not count as a parent.
std::vector<Canvas*> Canvas::ActiveRoots() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled()) {
    bool nested = false;
    for (SceneObject* p = c->gameObject()->parentObject(); p && !nested; p = p->parentObject())
      if (auto* other = p->GetComponent<Canvas>(); other && other->isActiveAndEnabled()) nested = true;
    if (!nested) out.push_back(c);
  }
  // Equal orders keep the order they were enabled in, so a dialog canvas made later is in front.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

float Canvas::ScaleFor(Vector2 screen) const {
  if (scaleMode == ScaleMode::kConstantPixelSize) return constantScale > 0 ? constantScale : 1;
  // Keeps zero and negative sizes away from the divisions and logarithms below.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    // A 960 x 1200 window over a 480 x 800 reference gives sx 2 and sy 1.5. Expand takes 1.5, for
    // a canvas of 640 x 800; shrink takes 2, for one of 480 x 600.
    case ScreenMatchMode::kExpand: return std::min(sx, sy);
    case ScreenMatchMode::kShrink: return std::max(sx, sy);
    case ScreenMatchMode::kMatchWidthOrHeight: {
      // Blend in log space, so a width twice and a height half the reference meet at 1.
      float t = mathf::Clamp01(matchWidthOrHeight);
      return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
    }
  }
  return 1;
}

void Canvas::Layout(Vector2 screen, uint64_t stamp) {
  scale_ = ScaleFor(screen);
  size_ = {screen.x / scale_, screen.y / scale_};
  stamp_ = stamp;
  nodes_.clear();
  Rect canvasRect(0, 0, size_.x, size_.y);
  Affine2 m = Affine2::Scale(scale_, scale_);
  // The starting clip is in window pixels, not canvas units, because masks are intersected with it
  // after their rects go through localToScreen_.
  WalkState st{Rect(0, 0, screen.x, screen.y), 1, true, true};
  SceneObject* self = gameObject();
  // The canvas object itself covers the window; its own graphic (a backdrop) draws first.
  if (auto* rt = self->GetComponent<RectTransform>()) {
    // Zero anchors and pivot make Walk's formula start the rect at the origin with exactly size_.
    // This is rewritten on each layout, so values set elsewhere do not last.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = size_;
  }
  Walk(self, canvasRect, m, st);
}

// Changes sizeDelta rather than the rect, so it has to run before Walk computes the size.
void Canvas::ApplyFitter(RectTransform* rt, const Rect& parentRect) {
  ContentSizeFitter* f = rt->parts().fitter.Get();
  if (!f || !f->isActiveAndEnabled()) return;
  using Fit = ContentSizeFitter::FitMode;
  auto apply = [&](int axis, Fit mode, float cross) {
    if (mode == Fit::kUnconstrained) return;
    LayoutSizes s = LayoutUtility::Content(rt, axis, cross);
    float want = mode == Fit::kMinSize ? s.min : s.preferred;
    // Walk adds the anchor span back, so it is taken off here. With a parent 400 wide and anchors
    // at 0.25 and 0.75 the span is 200; a wanted width of 260 stores 60.
    float span = (AxisOf(rt->anchorMax, axis) - AxisOf(rt->anchorMin, axis)) * AxisOf(parentRect.size(), axis);
    AxisOf(rt->sizeDelta, axis) = want - span;
  };
  apply(0, f->horizontalFit, -1);
  // The horizontal fit has already updated sizeDelta.x, so the height is asked for at the final
  // width. Swapping the two passes would measure against a stale one.
  float width = (rt->anchorMax.x - rt->anchorMin.x) * parentRect.width + rt->sizeDelta.x;
  apply(1, f->verticalFit, width);
}

void Canvas::Walk(SceneObject* o, const Rect& parentRect, const Affine2& parentM, WalkState st) {
  if (!o->activeInHierarchy()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  if (!rt) {
    // A plain object groups its children without placing them.
    for (int i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), parentRect, parentM, st);
    return;
  }
  const UiParts& parts = rt->parts();
  ApplyFitter(rt, parentRect);

  // Rect from anchors: corners follow fractions of the parent rect, then the size delta widens it.
  Vector2 aMin{parentRect.x + parentRect.width * rt->anchorMin.x, parentRect.y + parentRect.height * rt->anchorMin.y};
  Vector2 aMax{parentRect.x + parentRect.width * rt->anchorMax.x, parentRect.y + parentRect.height * rt->anchorMax.y};
  Vector2 size = aMax - aMin + rt->sizeDelta;
  // With a parent rect from -200 to 200, anchors 0 and 1, pivot 0.5, position 10 and size delta
  // -40, the pivot lands at 10 and the size is 360.
  Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                   aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};
  // Relative to the pivot, which is the origin of the element's own space; in that example x runs
  // from -180 to 180. Children measure their anchors from this rect.
  rt->rect_ = Rect(-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y);

  // Rotation and scale from the transform, seen straight on: the images of its x and y axes.
  Transform& tr = o->transform();
  Vector3 sc = tr.localScale();
  sc.x *= rt->effectScale.x;
  sc.y *= rt->effectScale.y;
  Affine2 local{sc.x, 0, 0, sc.y, pivotPos.x, pivotPos.y};
  Quaternion q = tr.localRotation();
  if (!(q == Quaternion::identity())) {
    // The z parts are dropped, so a tilt out of the plane only narrows the element, without
    // perspective.
    Vector3 ax = q * Vector3(sc.x, 0, 0), ay = q * Vector3(0, sc.y, 0);
    local = {ax.x, ax.y, ay.x, ay.y, pivotPos.x, pivotPos.y};
  }
  Vector3 lp = tr.localPosition();
  if (lp.x != pivotPos.x || lp.y != pivotPos.y) tr.SetLocalPosition({pivotPos.x, pivotPos.y, lp.z});
  rt->localToScreen_ = parentM * local;
  rt->canvas_ = this;
  rt->stamp_ = stamp_;

  if (CanvasGroup* g = parts.group.Get(); g && g->isActiveAndEnabled()) {
    // Under a parent alpha of 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores its parents.
    // Its own two flags count either way.
    st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
    st.blocks = (g->ignoreParentGroups || st.blocks) && g->blocksRaycasts;
    st.interactable = (g->ignoreParentGroups || st.interactable) && g->interactable;
  }
  Mask* mask = parts.mask.Get();
  bool masking = mask && mask->isActiveAndEnabled();
  Graphic* gr = parts.graphic.Get();
  if (gr && (!gr->isActiveAndEnabled() || (masking && !mask->showMaskGraphic))) gr = nullptr;
  rt->groupsInteractable_ = st.interactable;
  rt->laidAnchoredPosition_ = rt->anchoredPosition;
  size_t index = nodes_.size();
  // Pushed before the mask narrows st.clip, so a mask's own graphic is not cut by it. Elements
  // without a graphic still get a node.
  nodes_.push_back({rt, gr, st.clip, st.alpha, st.blocks, st.interactable, 0});
  if (masking) {
    // The clip is an axis-aligned box, so a rotated mask clips to its bounds. Softness widens it
    // in window pixels.
    Rect b = rt->localToScreen_.TransformBounds(rt->rect_);
    float s = mask->softness;
    st.clip = Rect::Intersect(st.clip, Rect(b.x - s, b.y - s, b.width + 2 * s, b.height + 2 * s));
  }
  // Runs between this element's rect and the child walk, so placement it writes to the children
  // takes effect in the same pass.
  if (LayoutGroup* lg = parts.layoutGroup.Get(); lg && lg->isActiveAndEnabled()) lg->Arrange(rt, rt->rect_);
  for (int i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), rt->rect_, rt->localToScreen_, st);
  // Goes through the index because the recursion may reallocate nodes_. A leaf at index 5 gets 6.
  nodes_[index].subtreeEnd = static_cast<uint32_t>(nodes_.size());
}

void Canvas::Draw(UiDrawList& list) {
  for (const UiNode& n : nodes_) {
    if (!n.graphic || n.alpha <= 0.001f) continue;
    list.SetClip(n.clip);
    if (n.clip.empty()) continue;
    UiDrawContext ctx{list, n.rt->localToScreen(), n.rt->rect(), n.alpha, scale_};
    ctx.stateTint = n.graphic->stateTint;
    // Shadow copies first, so the graphic itself lies on top of them.
    if (Shadow* sh = n.rt->parts().shadow.Get(); sh && sh->isActiveAndEnabled()) {
      // Room for four copies, so Offsets must not report more.
      Vector2 offsets[4];
      int copies = sh->Offsets(offsets);
      for (int k = 0; k < copies; ++k) {
        // A fresh copy per shadow keeps its offset and tint out of the final draw.
        UiDrawContext copy = ctx;
        copy.offset = offsets[k];
        copy.tint = &sh->effectColor;
        n.graphic->Draw(copy);
      }
    }
    n.graphic->Draw(ctx);
  }
}

}  // namespace mz
