#pragma once
// The root of an interface tree. It scales a reference resolution (portrait 480 x 800 by default)
// to the window, lays out every rect transform below it once per pass, and keeps the flat list of
// what it laid out in drawing order, which drawing and hit testing walk (front-most last).
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace mz {

class Graphic;

/// One laid-out element of a canvas, in drawing order.
struct UiNode {
  RectTransform* rt;
  Graphic* graphic;      // drawn and hit-tested here; null when the object has none (or it is off)
  Rect clip;             // window pixels; the overlap of every mask above
  float alpha;           // product of the canvas groups above and on the object
  bool blocksRaycasts;   // no canvas group above turned hits off
  bool interactable;     // no canvas group above turned presses off
  uint32_t subtreeEnd;   // index after the last node below this one
};

class Canvas : public UiBehaviour {
  MZ_COMPONENT(Canvas)
 public:
  enum class ScaleMode { kConstantPixelSize, kScaleWithScreenSize };
  enum class ScreenMatchMode {
    kMatchWidthOrHeight,  // blend between fitting the width (0) and the height (1)
    kExpand,              // the whole reference area always shows; the canvas grows on one side
    kShrink,              // the canvas never exceeds the reference on either side
  };

  ScaleMode scaleMode = ScaleMode::kScaleWithScreenSize;
  Vector2 referenceResolution{480, 800};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::kExpand;
  float matchWidthOrHeight = 0;
  float constantScale = 1;  // window pixels per unit in constant mode
  int sortingOrder = 0;     // canvases draw in this order; a higher one is in front

  void Visit(FieldVisitor& v) override;
  void Contribute(UiParts& p) override { p.canvas = this; }

  /// Window pixels per canvas unit at the last layout.
  float scaleFactor() const { return scale_; }
  /// Size of the canvas in its units at the last layout.
  Vector2 size() const { return size_; }
  /// The scale for a window of this size.
  float ScaleFor(Vector2 screen) const;

  /// Lays out the whole tree for a window of `screen` pixels; `stamp` marks the pass.
  void Layout(Vector2 screen, uint64_t stamp);
  /// Adds the geometry of every visible graphic, in drawing order.
  void Draw(UiDrawList& list);
  const std::vector<UiNode>& nodes() const { return nodes_; }

  /// Root canvases (no canvas above them) on active objects, in drawing order.
  static std::vector<Canvas*> ActiveRoots();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct WalkState {
    Rect clip;
    float alpha;
    bool blocks, interactable;
  };
  void Walk(SceneObject* o, const Rect& parentRect, const Affine2& parentM, WalkState st);
  void ApplyFitter(RectTransform* rt, const Rect& parentRect);

  float scale_ = 1;
  Vector2 size_;
  uint64_t stamp_ = 0;
  std::vector<UiNode> nodes_;
  uint64_t enableOrder_ = 0;
};

}  // namespace mz
