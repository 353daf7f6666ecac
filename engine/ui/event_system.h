#pragma once
// Routes pointer events to the front-most graphic that takes them. A press goes to the first
// handler above the hit graphic; a release over the same handler clicks it; moving past the drag
// threshold hands the pointer to the first drag handler above (a scroll list under a row's
// button), which cancels the press so the button does not click. A click that lands outside a box
// can be caught with OutsideClick.
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"

namespace mz {

class Canvas;
class Graphic;

/// The result of a hit test.
struct UiHit {
  SceneObject* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class EventSystem {
 public:
  /// Canvas units a press must travel before it becomes a drag.
  float dragThreshold = 10;

  /// The front-most hit-test target under a window position, over every root canvas.
  UiHit Raycast(Vector2 screen) const;
  /// Handles one event against the current layout.
  void Dispatch(const PointerEvent& e);
  /// Whether a press on this pointer is held.
  bool IsPressed(int pointerId) const;
  /// Forgets every pointer (scene switch).
  void Reset() { pointers_.clear(); }

  /// The first component on `from` or above it that takes `kind`.
  static Component* FindHandler(SceneObject* from, uint32_t kind);

 private:
  struct Pointer {
    PointerEventData data;
    Ref<Component> press;  // down and up go here
    Ref<Component> click;  // the click target chosen at the press
    Ref<Component> drag;   // candidate, then active drag handler
    std::vector<Ref<Component>> hovered;  // enter sent, exit not yet
    std::vector<Ref<Component>> outsideArmed;  // OutsideClick components the press began outside of
    bool pressed = false;
  };
  void UpdateHover(Pointer& p, SceneObject* hit);
  void Press(Pointer& p);
  void Release(Pointer& p, bool cancelled);
  std::map<int, Pointer> pointers_;
};

}  // namespace mz
