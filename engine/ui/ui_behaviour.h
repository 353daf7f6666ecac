#pragma once
// Base of every interface component. It tells the rect transform of its object when it comes or
// goes, so the per-frame walk finds the object's graphic, mask, group and layout parts without
// searching the component list again.
#include "engine/core/component.h"

namespace mz {

class RectTransform;
struct UiParts;

class UiBehaviour : public Component {
 public:
  /// The rect transform of this object, or null when the object has none.
  RectTransform* rectTransform() const;

  /// Records this component in the parts of its object (called when the parts are gathered).
  virtual void Contribute(UiParts& parts) {}

 protected:
  void OnEnable() override { Touch(); }
  void OnDisable() override { Touch(); }
  void OnDestroy() override { Touch(); }
  /// Asks the object's rect transform to gather its parts again.
  void Touch();
};

}  // namespace mz
