#pragma once
// Plain 2D value types of the interface: rectangles in canvas units and the affine placement of a
// rect transform. Canvas space has its origin at the bottom-left corner, y up, like the window.
#include <algorithm>
#include <cmath>

#include "engine/math/vector.h"

namespace mz {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static constexpr Rect MinMax(float x0, float y0, float x1, float y1) { return {x0, y0, x1 - x0, y1 - y0}; }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const Rect&) const = default;

  /// The overlap of two rects; empty (zero size) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return MinMax(x0, y0, x1, y1);
  }
};

/// Padding inside a layout group or sliced sprite borders: left, right, top, bottom.
struct Edges {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const Edges&) const = default;
};

/// A 2D affine map p' = (a c; b d) p + (tx, ty). Keeps rotation and scale of rect transforms without
/// the cost of 4x4 matrices on every vertex.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  /// The inverse map; a degenerate map (zero scale) gives the identity, which hits nothing useful.
  Affine2 Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  /// True when the map keeps axis-aligned rects axis-aligned (no rotation or shear).
  bool IsAxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }

  static constexpr Affine2 Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine2 Rotate(float degrees) {
    float r = degrees * mathf::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  /// The axis-aligned bounds of `r` after this map.
  Rect TransformBounds(const Rect& r) const {
    Vector2 p[4] = {Apply(r.min()), Apply({r.xMax(), r.yMin()}), Apply(r.max()), Apply({r.xMin(), r.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
  }
};

}  // namespace mz
