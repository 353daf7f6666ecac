/*
 * Places children in a row or column and adds up the room they need. Both passes read each child
 * through ChildSizes, which either keeps the child's current size or asks LayoutUtility, and that
 * may lead into a nested group's Sizes. Arrange settles sizes across the line first, because sizes
 * along it can depend on them, then shares out the length and walks the children in order. One
 * body serves both directions, with main_ choosing the axis.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

namespace mz {

// ---- LayoutGroup ---------------------------------------------------------------------------------

void LayoutGroup::Visit(FieldVisitor& v) {
  v("paddingLeft", padding.left);
  v("paddingRight", padding.right);
  v("paddingTop", padding.top);
  v("paddingBottom", padding.bottom);
  v("childAlignment", childAlignment);
}

void LayoutGroup::Place(RectTransform* c, float x, float y, float w, float h) {
  c->anchorMin = c->anchorMax = {0, 1};
  c->sizeDelta = {w, h};
  // The anchors meet at the parent's top-left corner, so sizeDelta is the full size and the
  // position is that of the pivot, y up. A 100x40 child at (10, 20) with a centred pivot gets (60,
  // -40).
  c->anchoredPosition = {x + c->pivot.x * w, -y - (1 - c->pivot.y) * h};
}

float LayoutGroup::AlignFraction(int axis) const {
  int a = static_cast<int>(childAlignment);
  // The alignment value is read as a cell in a 3x3 table, column by remainder and row by quotient:
  // 5 gives 1 across and 0.5 down. Reordering the enum would break this.
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// ---- HorizontalOrVerticalLayoutGroup -------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Visit(FieldVisitor& v) {
  LayoutGroup::Visit(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* c, int axis, float crossSize) const {
  if (!Control(axis)) {
    float s = AxisOf(LayoutUtility::CurrentSize(c), axis);
    return {s, s, 0};
  }
  LayoutSizes s = LayoutUtility::Get(c, axis, crossSize);
  if (Expand(axis)) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::Sizes(RectTransform* self, int axis, float crossSize) {
  std::vector<RectTransform*> kids;
  LayoutUtility::LayoutChildren(self, kids);
  LayoutSizes out{PaddingTotal(axis), PaddingTotal(axis), 0};
  // A child's height may hang on the width it gets: the group's width less padding when the group
  // sets widths, else the child's own.
  float innerCross = crossSize >= 0 ? crossSize - PaddingTotal(1 - axis) : -1;
  for (size_t i = 0; i < kids.size(); ++i) {
    float cross = Control(1 - axis) ? innerCross : -1;
    LayoutSizes s = ChildSizes(kids[i], axis, cross);
    // Along the line sizes add up, with a gap before each child but the first: three of 50 with
    // spacing 10 need 170 plus padding. Across it the largest child decides.
    if (axis == main_) {
      out.min += s.min + (i ? spacing : 0);
      out.preferred += s.preferred + (i ? spacing : 0);
      out.flexible += s.flexible;
    } else {
      out.min = std::max(out.min, s.min + PaddingTotal(axis));
      out.preferred = std::max(out.preferred, s.preferred + PaddingTotal(axis));
      out.flexible = std::max(out.flexible, s.flexible);
    }
  }
  return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform* self, const Rect& rect) {
  LayoutUtility::LayoutChildren(self, children_);
  // Past this point n is at least 1; with n = 0 the unsigned n - 1 below would wrap to a huge
  // number of gaps.
  if (children_.empty()) return;
  const int cross = 1 - main_;
  const float innerMain = AxisOf(rect.size(), main_) - PaddingTotal(main_);
  const float innerCross = AxisOf(rect.size(), cross) - PaddingTotal(cross);
  const size_t n = children_.size();

  // Across: the full inner size when flexible, else the preferred size within the inner size.
  std::vector<float> crossSize(n), crossPos(n);
  for (size_t i = 0; i < n; ++i) {
    LayoutSizes s = ChildSizes(children_[i], cross, -1);
    float c = s.preferred;
    // With min 20 and preferred 80, an inner size of 50 gives 50, 100 gives 80 and 10 gives 20.
    // The inner max keeps the clamp's bounds in order, which std::clamp requires.
    if (Control(cross)) c = s.flexible > 0 ? innerCross : std::clamp(innerCross, s.min, std::max(s.min, s.preferred));
    crossSize[i] = c;
    crossPos[i] = PaddingStart(cross) + (innerCross - c) * AlignFraction(cross);
  }

  // Along: preferred sizes, spare room shared by flexibility, a shortfall taken from min to preferred.
  std::vector<LayoutSizes> s(n);
  float totalMin = spacing * static_cast<float>(n - 1), totalPref = totalMin, totalFlex = 0;
  for (size_t i = 0; i < n; ++i) {
    // In a column whose widths are controlled, this asks for each height at the width just chosen,
    // so wrapped text is measured correctly.
    s[i] = ChildSizes(children_[i], main_, Control(cross) ? crossSize[i] : -1);
    totalMin += s[i].min;
    totalPref += s[i].preferred;
    totalFlex += s[i].flexible;
  }
  std::vector<float> size(n), slot(n);
  float spare = innerMain - totalPref;
  for (size_t i = 0; i < n; ++i) {
    float extra = spare > 0 && totalFlex > 0 ? spare * s[i].flexible / totalFlex : 0;
    if (Control(main_)) {
      if (spare >= 0) size[i] = s[i].preferred + extra;
      else {
        // All children give way by the same fraction. With totals of min 100 and preferred 200 in
        // a length of 150, t is 0.5, and a child of min 40 and preferred 80 gets 60. Below the
        // total minimum t stays 0 and the row overflows.
        float t = totalPref > totalMin ? std::clamp((innerMain - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 0;
        size[i] = s[i].min + (s[i].preferred - s[i].min) * t;
      }
      slot[i] = size[i];
    } else {
      size[i] = s[i].preferred;
      slot[i] = size[i] + extra;
    }
  }
  float used = spacing * static_cast<float>(n - 1);
  for (float v : slot) used += v;
  // Only room left over by the slots is aligned; when they overflow, the first child stays at the
  // padding edge.
  float pos = PaddingStart(main_) + std::max(0.0f, innerMain - used) * AlignFraction(main_);
  for (size_t i = 0; i < n; ++i) {
    float inSlot = (slot[i] - size[i]) * AlignFraction(main_);
    float x = main_ == 0 ? pos + inSlot : crossPos[i];
    float y = main_ == 0 ? crossPos[i] : pos + inSlot;
    float w = main_ == 0 ? size[i] : crossSize[i];
    float h = main_ == 0 ? crossSize[i] : size[i];
    Place(children_[i], x, y, w, h);
    pos += slot[i] + spacing;
  }
}

}  // namespace mz
