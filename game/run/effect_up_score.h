#pragma once
// A number label that counts up to a new value over a fixed number of fixed steps, swelling to a
// peak colour and size half-way and settling back, then showing the exact number.
//
//   label->AddComponent<EffectUpScore>()->StartEffect(2 * coins);
//
// With the defaults (10 steps) the label peaks after 5 steps, pauses one, shrinks over the next 5
// and shows the exact number on the 12th; the running count overshoots slightly on the last two.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace mz {
class Text;
}

class EffectUpScore : public mz::Component {
  MZ_COMPONENT(EffectUpScore)

 public:
  int timeEffect = 10;     // fixed steps over which the count grows (at least 2)
  int timeHalfEffect = 5;  // steps of the grow phase and of the shrink phase
  mz::Color colorEffect = mz::Color(1, 0.92f, 0.016f, 1);  // the colour at the peak
  int addSizeFont = 5;                                     // font points added at the peak
  mz::Ref<mz::Text> myText;
  bool mesEffect = false;
  mz::Color oldColor = mz::Color::white();
  float oldSize = 20;
  float stepScore = 0, stepSize = 0;
  mz::Color stepColor{0, 0, 0, 0};
  bool runUp = true;
  float scoreNew = 0, scoreRun = 0;
  int runTime = 0;

  void Start() override;
  void FixedUpdate() override;
  void Visit(mz::FieldVisitor& v) override;

  /// Counts from 0 up to `score`.
  void StartEffect(float score);

 private:
  void Remember();
  bool started_ = false;
};
