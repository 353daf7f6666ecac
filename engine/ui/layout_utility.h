#pragma once
// The sizes layout groups and size fitters read from an element, along one axis.
#include "engine/ui/rect_transform.h"

namespace mz {

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
 public:
  /// Sizes along `axis` (0 width, 1 height). `crossSize` is the width the element will get when
  /// asking for a height (a wrapped label grows taller when narrower); negative: its current width.
  static LayoutSizes Get(RectTransform* rt, int axis, float crossSize = -1);
  /// What the content alone asks for, without the element's LayoutElement overrides.
  static LayoutSizes Content(RectTransform* rt, int axis, float crossSize = -1);
  /// The size the element has now: its size delta when its anchors meet, else its last laid size.
  static Vector2 CurrentSize(const RectTransform* rt);
  /// Active children that take part in their parent's layout.
  static void LayoutChildren(RectTransform* parent, std::vector<RectTransform*>& out);
};

/// Component of a vector by axis.
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace mz
