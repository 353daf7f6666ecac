#pragma once
// A number label that counts up to its target, swelling in size and shifting towards a highlight
// colour on the way and settling back as it lands on the exact number: the score and coin
// counters of the result pages. It drives the Text on its object.
#include <string>

#include "engine/ui/rect_transform.h"

namespace mz {

class Text;

class CountUpNumber : public UiBehaviour {
  MZ_COMPONENT(CountUpNumber)
 public:
  enum class Clock { kRealTime, kGameTime, kFixedSteps };

  float duration = 0.6f;           // seconds from the start value to the target
  Color peakColor{1, 0.92f, 0.2f, 1};  // reached half way, then back to the label's colour
  int peakSizeAdd = 5;             // font points added half way
  Clock clock = Clock::kRealTime;  // fixed steps: advances in FixedUpdate by the fixed step
  std::string prefix, suffix;

  void Visit(FieldVisitor& v) override;
  /// Counts from `from` to `target` (the label shows whole numbers).
  void StartCount(double target, double from = 0);
  /// Jumps to the target and restores the label's look.
  void Finish();
  bool counting() const { return counting_; }
  double shown() const { return shown_; }
  /// Advances by `dt` seconds (what the clocks call; tests and custom drivers may too).
  void Step(float dt);

 protected:
  void Update() override;
  void FixedUpdate() override;

 private:
  void Show(double value);
  Text* label_ = nullptr;
  Color baseColor_;
  int baseSize_ = 0;
  double from_ = 0, target_ = 0, shown_ = 0;
  float time_ = 0;
  bool counting_ = false;
};

}  // namespace mz
