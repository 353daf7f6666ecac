#pragma once
// Sizes its own element to what its content asks for: a list's content grows with its rows, a
// label's box with its text.
#include "engine/ui/rect_transform.h"

namespace mz {

class ContentSizeFitter : public UiBehaviour {
  MZ_COMPONENT(ContentSizeFitter)
 public:
  enum class FitMode { kUnconstrained, kMinSize, kPreferredSize };
  FitMode horizontalFit = FitMode::kUnconstrained;
  FitMode verticalFit = FitMode::kUnconstrained;

  void Visit(FieldVisitor& v) override {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }
  void Contribute(UiParts& p) override { p.fitter = this; }
};

}  // namespace mz
