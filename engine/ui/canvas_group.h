#pragma once
// Alpha and interaction for a whole subtree: a fading dialog sets one alpha instead of every
// colour, and a closing one stops taking clicks at once.
#include "engine/ui/rect_transform.h"

namespace mz {

class CanvasGroup : public UiBehaviour {
  MZ_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;              // multiplies the alpha of everything below
  bool interactable = true;     // controls below respond to presses
  bool blocksRaycasts = true;   // graphics below can be hit at all
  bool ignoreParentGroups = false;

  void Visit(FieldVisitor& v) override {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
  void Contribute(UiParts& p) override { p.group = this; }
};

}  // namespace mz
