#pragma once
// Clips everything below to this element's rect (rectangular clipping, as scroll views need). A
// rotated mask clips to its bounds on screen. Masks nest: children see the overlap of all of them.
#include "engine/ui/rect_transform.h"

namespace mz {

class Mask : public UiBehaviour {
  MZ_COMPONENT(Mask)
 public:
  /// Draw this object's own graphic too (false: it only shapes the clip).
  bool showMaskGraphic = true;
  /// Pixels of slack on each side, so a drop shadow at the edge is not cut.
  float softness = 0;

  void Visit(FieldVisitor& v) override {
    v("showMaskGraphic", showMaskGraphic);
    v("softness", softness);
  }
  void Contribute(UiParts& p) override { p.mask = this; }
};

}  // namespace mz
