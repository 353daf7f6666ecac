#pragma once
// The "+N" pop-up: the element rises and fades out over its lifetime, on real time, then hides
// (or goes, with destroyWhenDone). Starts by itself when shown; Restart() plays it again.
#include "engine/ui/rect_transform.h"

namespace mz {

class RisingText : public UiBehaviour {
  MZ_COMPONENT(RisingText)
 public:
  float duration = 0.9f;
  float riseDistance = 70;   // canvas units
  float fadeFrom = 0.55f;    // share of the lifetime after which it fades
  float popScale = 1.35f;    // starts this large and shrinks to 1 in the first fifth
  bool destroyWhenDone = false;

  void Visit(FieldVisitor& v) override;
  void Restart();
  bool finished() const { return finished_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Vector2 start_;
  float time_ = 0;
  bool finished_ = false;
};

}  // namespace mz
