#pragma once
// An on/off control: a click flips it, the check graphic shows while it is on, listeners hear the
// new value.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"

namespace mz {

class Toggle : public Selectable {
  MZ_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;  // the check mark, shown while on
  std::vector<std::function<void(bool)>> onValueChanged;
  /// Called for every click of every toggle, before it flips (the game's button sound).
  static inline std::function<void(Toggle&)> clickSound;

  void Visit(FieldVisitor& v) override;
  bool isOn() const { return isOn_; }
  /// Sets the value; listeners hear it only when it changed and `notify` is set.
  void SetIsOn(bool on, bool notify = true);

  uint32_t pointerEvents() const override { return Selectable::pointerEvents() | kClick; }
  void OnPointerClick(PointerEventData& e) override;

 protected:
  void Start() override { ShowGraphic(); }

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace mz
