#pragma once
// The stars that circle the runner's head after a stumble. Shown by the collision rules; it turns
// while shown and hides itself after `timeShow` seconds.
#include "engine/core/component.h"

class StunnedStars : public mz::Component {
  MZ_COMPONENT(StunnedStars)

 public:
  float speedRotate = 360;  // degrees per second about the vertical
  float timeShow = 1.5f;

  void OnEnable() override;
  void Update() override;
  void Visit(mz::FieldVisitor& v) override;

 private:
  float shown_ = 0;
};
