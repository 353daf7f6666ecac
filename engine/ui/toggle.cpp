/*
 * Flips and stores the on state, and keeps the check graphic in step with it.
 */
#include "engine/ui/toggle.h"


namespace mz {

void Toggle::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v("isOn", isOn_);
  v("graphic", graphic);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  if (!notify) return;
  // Calling a copy lets a listener add or remove listeners without upsetting this loop.
  auto listeners = onValueChanged;
  for (auto& f : listeners)
    if (f) f(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (clickSound) clickSound(*this);
  SetIsOn(!isOn_);
}

}  // namespace mz
