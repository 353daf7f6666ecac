#pragma once
// A press-and-release control. A click runs the global click hook first (where the game plays
// `audioButton` when sound effects are on) and then every listener in the order added.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace mz {

class Button : public Selectable {
  MZ_COMPONENT(Button)
 public:
  std::vector<std::function<void()>> onClick;
  /// Runs the click hook before the listeners (off for buttons that make their own sound).
  bool playClickSound = true;
  /// Called for every click of every button that plays its sound, before its listeners.
  static inline std::function<void(Button&)> clickSound;

  void Visit(FieldVisitor& v) override;
  void AddListener(std::function<void()> f) { onClick.push_back(std::move(f)); }
  void RemoveAllListeners() { onClick.clear(); }

  uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kClick; }
  void OnPointerClick(PointerEventData& e) override { Press(); }
  /// Clicks the button as the pointer would (keyboard shortcuts, tests); nothing when not interactable.
  void Press();
};

}  // namespace mz
