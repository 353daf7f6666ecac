#pragma once
// Base of the layout groups: they place (and optionally size) their active children each layout
// pass and tell size fitters and parent groups how much room those children need.
#include <vector>

#include "engine/ui/layout_utility.h"
#include "engine/ui/text_layout.h"

namespace mz {

class LayoutGroup : public UiBehaviour {
 public:
  Edges padding;
  TextAnchor childAlignment = TextAnchor::kUpperLeft;  // where the block of children sits when smaller

  void Visit(FieldVisitor& v) override;
  void Contribute(UiParts& p) override { p.layoutGroup = this; }

  /// Room the children need along `axis`, padding included.
  virtual LayoutSizes Sizes(RectTransform* self, int axis, float crossSize) = 0;
  /// Places the children inside `rect` (the group's own rect, pivot at the origin).
  virtual void Arrange(RectTransform* self, const Rect& rect) = 0;

 protected:
  /// Puts a child at (x, y) from the group's top-left corner (y down) with the given size.
  static void Place(RectTransform* child, float x, float y, float w, float h);
  float AlignFraction(int axis) const;  // 0 start, 0.5 middle, 1 end (from the left / the top)
  float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
  float PaddingTotal(int axis) const { return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom; }
  std::vector<RectTransform*> children_;  // scratch
};

/// Children in one row (axis 0) or one column (axis 1).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;  // set the children's widths from their layout sizes
  bool childControlHeight = false;
  bool childForceExpandWidth = false;  // hand out spare room to every child, not only flexible ones
  bool childForceExpandHeight = false;

  void Visit(FieldVisitor& v) override;
  LayoutSizes Sizes(RectTransform* self, int axis, float crossSize) override;
  void Arrange(RectTransform* self, const Rect& rect) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : main_(mainAxis) {}
  bool Control(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  LayoutSizes ChildSizes(RectTransform* child, int axis, float crossSize) const;
  int main_;
};

}  // namespace mz
