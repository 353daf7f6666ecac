#pragma once
// Base of everything drawn: a colour, whether it takes pointer events, and the geometry it adds to
// the frame. Graphics draw in hierarchy order: a parent before its children, siblings in order.
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace mz {

/// Where a graphic draws this frame.
struct UiDrawContext {
  UiDrawList& list;
  const Affine2& toScreen;  // own space to window pixels
  Rect rect;                // own rect (pivot at the origin)
  float alpha;              // product of the canvas groups above
  float canvasScale;        // window pixels per canvas unit
  Vector2 offset{};          // own-space shift of this copy (shadow and outline copies)
  const Color* tint = nullptr;  // when set, every vertex takes this colour (alpha multiplied)
  Color stateTint = Color::white();

  /// The vertex colour for `c` in this context.
  uint32_t VertexColor(Color c) const {
    c = {c.r * stateTint.r, c.g * stateTint.g, c.b * stateTint.b, c.a * stateTint.a};
    if (tint) c = {tint->r, tint->g, tint->b, tint->a * c.a};
    return UiDrawList::Pack({c.r, c.g, c.b, c.a * alpha});
  }
  Vector2 ToScreen(Vector2 local) const { return toScreen.Apply({local.x + offset.x, local.y + offset.y}); }
};

class Graphic : public UiBehaviour {
 public:
  Color color = Color::white();
  /// Takes pointer events: the front-most such graphic under the pointer receives them.
  bool raycastTarget = true;
  /// Multiplies `color` at drawing; controls show their pressed and disabled states with it, so
  /// the colour a page set stays as it was.
  Color stateTint = Color::white();

  void Visit(FieldVisitor& v) override;
  void Contribute(UiParts& p) override { p.graphic = this; }

  /// Adds this graphic's triangles.
  virtual void Draw(UiDrawContext& ctx) = 0;
  /// Whether a point in own space (already inside the rect) counts as a hit.
  virtual bool HitsLocalPoint(Vector2 local) const { return true; }
  /// The size the content asks for along `axis` (0 width, 1 height), given the other side; false
  /// when the graphic has no opinion (the element's own size is used).
  virtual bool ContentSize(int axis, float crossSize, float& preferred) { return false; }
};

}  // namespace mz
