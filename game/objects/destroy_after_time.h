#pragma once
// Removes its object a while after it was made: explosions, splashes and pop-ups copied from a
// template go by themselves. The wait runs on game time, so a pause holds it.
#include "engine/core/component.h"

class DestroyAfterTime : public mz::Component {
  MZ_COMPONENT(DestroyAfterTime)

 public:
  float timeDestroy = 1.5f;  // seconds

  void Start() override;
  void Visit(mz::FieldVisitor& v) override { v("timeDestroy", timeDestroy); }

 private:
  void DestroyMe();
};
