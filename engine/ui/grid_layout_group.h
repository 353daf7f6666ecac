#pragma once
// Children in cells of one size, row by row (or column by column): icon grids, the shop's tiles.
#include "engine/ui/layout_group.h"

namespace mz {

class GridLayoutGroup : public LayoutGroup {
  MZ_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { kFlexible, kFixedColumnCount, kFixedRowCount };
  enum class Axis { kHorizontal, kVertical };  // fill rows first, or columns first

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::kFlexible;  // flexible: as many columns as the width takes
  int constraintCount = 2;
  Axis startAxis = Axis::kHorizontal;

  void Visit(FieldVisitor& v) override;
  LayoutSizes Sizes(RectTransform* self, int axis, float crossSize) override;
  void Arrange(RectTransform* self, const Rect& rect) override;

  /// Columns and rows for `count` children in an inner width of `innerWidth`.
  void GridShape(int count, float innerWidth, int& columns, int& rows) const;
};

}  // namespace mz
