#pragma once
// A value between a minimum and a maximum (0..1 by default), set by pressing or dragging along the
// control. The fill rect stretches to the value and the handle rides at it; listeners hear every
// change (the settings' sensitivity and volume sliders).
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace mz {

class Slider : public Selectable {
  MZ_COMPONENT(Slider)
 public:
  enum class Direction { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

  Ref<RectTransform> fillRect;    // anchors follow the value
  Ref<RectTransform> handleRect;  // anchored at the value
  Direction direction = Direction::kLeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  std::vector<std::function<void(float)>> onValueChanged;

  void Visit(FieldVisitor& v) override;
  float value() const { return value_; }
  /// Clamps (and rounds, with whole numbers) and shows the value; listeners hear real changes.
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);

  uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kBeginDrag | kDrag | kEndDrag; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool UsesDragThreshold() const override { return false; }

 protected:
  void Start() override { UpdateVisuals(); }

 private:
  void FollowPointer(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace mz
