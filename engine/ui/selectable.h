#pragma once
// Base of the controls: interactable or not, and the feedback a press gives: the target graphic
// tints and the control sinks a little while held, easing back on release. Feedback runs on real
// time so it still shows while the game is paused.
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace mz {

class Selectable : public UiBehaviour, public PointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by state; the graphic on the same object when empty
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.80f, 0.80f, 0.80f, 1};
  Color disabledColor{0.70f, 0.70f, 0.70f, 0.6f};
  float pressedScale = 0.93f;  // scale while held; 1 turns the sink off
  float fadeDuration = 0.08f;  // seconds to ease between states

  void Visit(FieldVisitor& v) override;
  uint32_t pointerEvents() const override { return kDown | kUp | kEnter | kExit; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override { inside_ = true; }
  void OnPointerExit(PointerEventData& e) override { inside_ = false; }

  /// Takes presses now: interactable itself and under no canvas group that forbids it.
  bool IsInteractable() const;
  /// Held down with the pointer still over it.
  bool isPressed() const { return pressed_ && inside_; }

 protected:
  void Update() override;
  void OnDisable() override;
  Graphic* Target() const;
  /// Jumps to the current state's look (no easing).
  void SnapVisuals();

 private:
  bool pressed_ = false;
  bool inside_ = false;
  float scaleNow_ = 1;
};

}  // namespace mz
