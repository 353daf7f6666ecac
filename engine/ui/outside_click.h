#pragma once
// Catches a click that begins and ends outside this element's subtree while it is shown: the way
// a box notices the player tapped beside it. Put it on the box itself.
#include <functional>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace mz {

class OutsideClick : public UiBehaviour {
  MZ_COMPONENT(OutsideClick)
 public:
  std::function<void()> onOutsideClick;

  /// Whether `obj` is this element's object or lies below it.
  bool Contains(const SceneObject* obj) const;
  static const std::vector<OutsideClick*>& Enabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace mz
