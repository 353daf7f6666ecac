#pragma once
// Children side by side, left to right: the collection's item strips, button rows.
#include "engine/ui/layout_group.h"

namespace mz {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  MZ_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

}  // namespace mz
