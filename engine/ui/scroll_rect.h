#pragma once
// A scrolling list: the content (usually a child of the viewport, sized by a layout group and a
// content size fitter) follows drags, coasts with inertia after release, and springs back when
// pulled past its ends. Runs on real time, so lists scroll in a paused game too.
#include <functional>
#include <vector>

#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace mz {

class ScrollRect : public UiBehaviour, public PointerHandler {
  MZ_COMPONENT(ScrollRect)
 public:
  enum class MovementType { kUnrestricted, kElastic, kClamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the visible window; the scroll rect's own rect when empty
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::kElastic;
  float elasticity = 0.1f;         // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second of coasting
  float scrollSensitivity = 20;    // canvas units per wheel step
  Vector2 velocity;                // canvas units per second
  std::vector<std::function<void(Vector2)>> onValueChanged;  // normalized position

  void Visit(FieldVisitor& v) override;
  uint32_t pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag | kScroll; }
  void OnInitializePotentialDrag(PointerEventData& e) override { velocity = {}; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override { dragging_ = false; }
  void OnScroll(PointerEventData& e) override;

  bool dragging() const { return dragging_; }
  /// 0 at the bottom (left) end, 1 at the top (right) end; as of the last layout pass.
  Vector2 normalizedPosition() const;
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  /// Stops coasting.
  void StopMovement() { velocity = {}; }

 protected:
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  /// Content and view bounds in the view's space, the content widened to the view where smaller.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  /// How far the content must move (by `delta` first) to sit within the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);
  void SetNormalized(int axis, float v);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace mz
