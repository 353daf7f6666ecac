#pragma once
// Children stacked top to bottom: the boards, the task list, the language list.
#include "engine/ui/layout_group.h"

namespace mz {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  MZ_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace mz
