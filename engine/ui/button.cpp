#include "engine/ui/button.h"

namespace mz {

void Button::Visit(FieldVisitor& v) {
  Selectable::Visit(v);
  v("playClickSound", playClickSound);
}

void Button::Press() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  if (playClickSound && clickSound) clickSound(*this);
  // Listeners may add or clear listeners; run the list as it was at the click.
  auto listeners = onClick;
  for (auto& f : listeners)
    if (f) f();
}

}  // namespace mz
