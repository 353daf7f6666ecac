#pragma once
// Placement of an interface element inside its parent's rect: anchors (fractions of the parent rect
// the element's corners follow), a pivot (the fraction of the element's own rect that sits at the
// anchored position, and the centre of rotation and scale), the anchored position and the size
// delta. Rotation (about z) and scale come from the object's Transform; the layout pass writes the
// pivot position back into Transform::localPosition, so game code may read positions from either.
//
// The layout pass of the canvas fills the results below once per frame; between passes they hold
// what was last drawn.
#include <cstdint>

#include "engine/core/object.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_geometry.h"

namespace mz {

class Graphic;
class Mask;
class CanvasGroup;
class LayoutGroup;
class LayoutElement;
class ContentSizeFitter;
class Canvas;
class Shadow;

/// The interface parts of one object, gathered once and kept as checked handles.
struct UiParts {
  Ref<Graphic> graphic;
  Ref<Mask> mask;
  Ref<CanvasGroup> group;
  Ref<LayoutGroup> layoutGroup;
  Ref<LayoutElement> layoutElement;
  Ref<ContentSizeFitter> fitter;
  Ref<Canvas> canvas;
  Ref<Shadow> shadow;
};

class RectTransform : public UiBehaviour {
  MZ_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};
  /// Extra scale on top of the transform's, owned by the element's control (pressed feedback), so
  /// it never fights an animation that drives the transform.
  Vector2 effectScale{1, 1};

  void Visit(FieldVisitor& v) override;

  // ---- set-up helpers --------------------------------------------------------------------------
  /// Anchors at one point of the parent with the pivot there too, and a fixed size.
  void SetAnchored(Vector2 anchorAndPivot, Vector2 position, Vector2 size);
  /// Stretches over the parent rect, inset by `insets` on each side.
  void Stretch(Edges insets = {});
  /// The size for the current anchors: sets sizeDelta so the rect gets `size` in a parent of `parentSize`.
  void SetSize(Vector2 size, Vector2 parentSize = {});
  /// Distances of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsets(Vector2 offsetMin, Vector2 offsetMax);

  // ---- results of the last layout pass ----------------------------------------------------------
  /// The rect in its own space: the pivot at the origin.
  const Rect& rect() const { return rect_; }
  /// From own space to window pixels (origin bottom-left).
  const Affine2& localToScreen() const { return localToScreen_; }
  Vector2 ScreenToLocal(Vector2 screen) const { return localToScreen_.Inverse().Apply(screen); }
  bool ContainsScreenPoint(Vector2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }
  /// Axis-aligned bounds on screen, pixels.
  Rect screenBounds() const { return localToScreen_.TransformBounds(rect_); }
  /// Bounds in the canvas' space (reference units), e.g. for placing pop-ups.
  Rect canvasBounds() const;
  /// The canvas this element was last laid out under (null before the first pass).
  Canvas* canvas() const { return canvas_; }
  /// Frame stamp of the last pass that reached this element; older means it was not shown.
  uint64_t layoutStamp() const { return stamp_; }

  /// The parts of this object; gathered again after a part came or went.
  const UiParts& parts();
  void MarkPartsDirty() { partsDirty_ = true; }
  /// The anchored position the last layout pass placed the element at.
  Vector2 laidAnchoredPosition() const { return laidAnchoredPosition_; }
  /// No canvas group above turned presses off (at the last layout pass).
  bool groupsInteractable() const { return groupsInteractable_; }

 private:
  friend class Canvas;
  friend class CanvasLayout;
  void Awake() override { partsDirty_ = true; }

  Rect rect_;
  Affine2 localToScreen_;
  Canvas* canvas_ = nullptr;
  uint64_t stamp_ = 0;
  UiParts parts_;
  bool partsDirty_ = true;
  bool groupsInteractable_ = true;
  Vector2 laidAnchoredPosition_;
  size_t partsComponentCount_ = 0;
};

}  // namespace mz
