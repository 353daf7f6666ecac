#pragma once
// The open and close of boxes, called the way an animator is: SetTrigger("TriOpen") shows the box
// and pops it in (grows past full size and settles, fading in); SetTrigger("TriClose") shrinks and
// fades it out, then hides it. Real time drives it, so boxes animate while the game is paused.
// The box stops taking presses from the moment it starts to close.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/rect_transform.h"

namespace mz {

class CanvasGroup;

class DialogAnimator : public UiBehaviour {
  MZ_COMPONENT(DialogAnimator)
 public:
  static constexpr std::string_view kTriOpen = "TriOpen";
  static constexpr std::string_view kTriClose = "TriClose";
  // State names, as currentState() reports them.
  static constexpr std::string_view kClosed = "Closed", kOpening = "Opening", kOpen = "Open", kClosing = "Closing";

  float openDuration = 0.32f;
  float closeDuration = 0.2f;
  float startScale = 0.55f;   // the pop starts this small
  float overshoot = 1.6f;     // how far past full size the pop swings (back-easing strength)
  float closeScale = 0.75f;   // the close ends this small
  bool hideWhenClosed = true;  // deactivate the object at the end of a close
  bool useUnscaledTime = true;
  /// Told the state reached at the end of each transition ("Open", "Closed").
  std::function<void(std::string_view)> onTransitionEnd;

  void Visit(FieldVisitor& v) override;

  /// "TriOpen" or "TriClose"; other names are ignored, as an animator ignores unknown triggers.
  void SetTrigger(std::string_view trigger);
  std::string_view currentState() const;
  bool IsInState(std::string_view state) const { return currentState() == state; }
  /// Progress of the running transition, 0..1 (1 when resting).
  float normalizedTime() const;
  /// Shown and taking presses (open or opening).
  bool isShown() const { return state_ == State::kOpening || state_ == State::kOpen; }

 protected:
  void Update() override;

 private:
  enum class State { kClosed, kOpening, kOpen, kClosing };
  CanvasGroup* Group();
  void Apply();
  State state_ = State::kOpen;
  float time_ = 0;
};

}  // namespace mz
