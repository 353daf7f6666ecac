#pragma once
// Pointer events as the interface receives them, and the interface that components implement to
// take them. Positions are window pixels, origin bottom-left, y up.
#include <cstdint>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace mz {

class SceneObject;

enum class PointerPhase { kDown, kMove, kUp, kCancel, kScroll };

/// One raw event from the platform (or a test).
struct PointerEvent {
  int pointerId = 0;
  PointerPhase phase = PointerPhase::kMove;
  Vector2 position;
  Vector2 scrollDelta;  // kScroll: wheel steps, y up
};

/// What a handler is told about the pointer it serves.
struct PointerEventData {
  int pointerId = 0;
  Vector2 position;       // now
  Vector2 pressPosition;  // where the press began
  Vector2 delta;          // since the previous event of this pointer
  Vector2 scrollDelta;
  Ref<SceneObject> hit;   // the object whose graphic is under the pointer (may be empty)
  bool dragging = false;
  bool eligibleForClick = false;
  float pressTime = 0;    // real seconds when the press began
};

/// Implemented by components that take pointer events. `pointerEvents()` says which; the event
/// system walks up from the graphic under the pointer to the first component that takes each kind.
class PointerHandler {
 public:
  enum : uint32_t {
    kDown = 1, kUp = 2, kClick = 4, kBeginDrag = 8, kDrag = 16, kEndDrag = 32, kScroll = 64, kEnter = 128,
    kExit = 256,
  };
  virtual ~PointerHandler() = default;
  virtual uint32_t pointerEvents() const = 0;

  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}
  /// Told at the press when this handler may get the drag (a scroll list stops its coasting).
  virtual void OnInitializePotentialDrag(PointerEventData&) {}
  /// False: the drag starts with the first move, no threshold (a slider follows at once).
  virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace mz
