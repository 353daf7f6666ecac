#pragma once
// A sprite (or plain colour) in the element's rect: stretched whole, sliced (corners keep their
// size, for buttons and panels of any size), or filled by an amount: horizontally, vertically or
// radially around the centre (the loading bar, the save-me countdown ring).
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_texture.h"

namespace mz {

class Image : public Graphic {
  MZ_COMPONENT(Image)
 public:
  enum class Type { kSimple, kSliced, kFilled };
  enum class FillMethod { kHorizontal, kVertical, kRadial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 0 bottom, 1 right, 2 top, 3 left.
  static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  std::shared_ptr<Sprite> sprite;  // none: a plain colour rect
  Type type = Type::kSimple;
  FillMethod fillMethod = FillMethod::kRadial360;
  int fillOrigin = 0;
  float fillAmount = 1;      // 0..1
  bool fillClockwise = true;
  bool fillCenter = true;    // sliced: draw the middle part
  bool preserveAspect = false;  // simple and filled: fit the sprite's aspect inside the rect
  float pixelsPerUnitMultiplier = 1;  // sliced: larger values draw the borders thinner

  void Visit(FieldVisitor& v) override;
  void Draw(UiDrawContext& ctx) override;
  bool ContentSize(int axis, float crossSize, float& preferred) override;

  /// The rect the sprite is drawn in (the element's rect, narrowed when keeping the aspect).
  Rect DrawRect(const Rect& rect) const;

 private:
  struct Quad {
    float x0, y0, x1, y1;  // own space
    float u0, v0, u1, v1;  // v0 at y1 (top): texture rows run downwards
  };
  void SlicedQuads(const Rect& r, Quad* out, int& count) const;
  void EmitQuad(UiDrawContext& ctx, const Quad& q, uint32_t rgba) const;
  void EmitRadial(UiDrawContext& ctx, const Rect& r, uint32_t rgba) const;
};

}  // namespace mz
