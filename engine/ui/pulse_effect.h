#pragma once
// A gentle heartbeat on a button that wants attention (the free spin, the play button): the
// element swells and settles over each period, on real time. Restores its scale when switched off.
#include "engine/ui/rect_transform.h"

namespace mz {

class PulseEffect : public UiBehaviour {
  MZ_COMPONENT(PulseEffect)
 public:
  float amplitude = 0.07f;  // extra scale at the peak
  float period = 1.1f;      // seconds per beat

  void Visit(FieldVisitor& v) override {
    v("amplitude", amplitude);
    v("period", period);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Vector3 baseScale_ = Vector3::one();
  float time_ = 0;
};

}  // namespace mz
