#pragma once
// Overrides the sizes a layout group reads from an element: any value left at -1 keeps what the
// content says (a label's text, a nested group's children, or the element's own size).
#include "engine/ui/rect_transform.h"

namespace mz {

class LayoutElement : public UiBehaviour {
  MZ_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;  // the group leaves this element where it is and does not count it
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void Visit(FieldVisitor& v) override {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
  }
  void Contribute(UiParts& p) override { p.layoutElement = this; }
};

}  // namespace mz
