/*
 * Lays children out in a grid of equal cells and reports the room that grid takes. The size query
 * and the placement pass both take their column and row counts from GridShape, so they agree when
 * given the same width. A flexible grid asked for its own width is the exception, having no width
 * to count columns from. Each child is given cellSize, whatever its own layout sizes say.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

namespace mz {

void GridLayoutGroup::Visit(FieldVisitor& v) {
  LayoutGroup::Visit(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
  v("startAxis", startAxis);
}

void GridLayoutGroup::GridShape(int n, float innerWidth, int& cols, int& rows) const {
  int k = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::kFixedColumnCount: cols = k; break;
    case Constraint::kFixedRowCount: cols = std::max(1, (n + k - 1) / k); break;
    case Constraint::kFlexible:
      // A row of c cells has only c - 1 gaps, so one gap is added to the width before dividing:
      // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small bias keeps
      // rounding from losing a column that just fits.
      cols = std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
      break;
  }
  if (constraint == Constraint::kFixedRowCount) rows = k;
  else rows = std::max(1, (n + cols - 1) / cols);
  if (n == 0) rows = 0;
}

LayoutSizes GridLayoutGroup::Sizes(RectTransform* self, int axis, float crossSize) {
  std::vector<RectTransform*> kids;
  LayoutUtility::LayoutChildren(self, kids);
  int n = static_cast<int>(kids.size()), cols = 1, rows = 0;
  float width = axis == 1 && crossSize >= 0 ? crossSize : LayoutUtility::CurrentSize(self).x;
  if (axis == 0 && constraint == Constraint::kFlexible) {
    // Asked for a width with no width to go by: a square-ish block.
    cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    rows = n ? (n + cols - 1) / cols : 0;
  } else {
    GridShape(n, width - padding.left - padding.right, cols, rows);
  }
  float cells = axis == 0 ? static_cast<float>(cols) : static_cast<float>(rows);
  float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
  // With no cells the gap term would be -gap, so an empty axis reports its padding alone.
  float s = PaddingTotal(axis) + (cells > 0 ? cells * cell + (cells - 1) * gap : 0);
  return {s, s, 0};
}

void GridLayoutGroup::Arrange(RectTransform* self, const Rect& rect) {
  LayoutUtility::LayoutChildren(self, children_);
  int n = static_cast<int>(children_.size()), cols = 1, rows = 0;
  float innerW = rect.width - padding.left - padding.right, innerH = rect.height - padding.top - padding.bottom;
  GridShape(n, innerW, cols, rows);
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // A block larger than the inner rect starts at the padding edge and overflows right and down,
  // whatever the alignment.
  float x0 = padding.left + std::max(0.0f, innerW - blockW) * AlignFraction(0);
  float y0 = padding.top + std::max(0.0f, innerH - blockH) * AlignFraction(1);
  for (int i = 0; i < n; ++i) {
    int c = startAxis == Axis::kHorizontal ? i % cols : i / rows;
    int r = startAxis == Axis::kHorizontal ? i / cols : i % rows;
    Place(children_[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y);
  }
}

}  // namespace mz
