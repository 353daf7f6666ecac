#pragma once
// The state machine an Animator runs: named states, each playing a clip, and transitions between
// them fired by named triggers or by the end of a state's clip. Shared by every Animator that uses
// it; made in code or loaded from JSON (anim_json.h).
//
// A dialog box:
//   auto box = std::make_shared<AnimatorController>("DialogBox");
//   box->AddState("Hidden", hiddenClip);                     // the first state is the default
//   box->AddState("Open", openClip);                         // scale 0 -> 1, once
//   box->AddState("Shown", shownClip);
//   box->AddState("Close", closeClip).endEvent = "OnClosed";
//   box->AddTransition("Hidden", "TriOpen", "Open");
//   box->AddExitTransition("Open", "Shown");                 // when the open clip ends
//   box->AddTransition("Shown", "TriClose", "Close");
//   box->AddTransition("Open", "TriClose", "Close");
//   box->AddExitTransition("Close", "Hidden");
//   box->AddTransition(kAnyState, "TriReset", "Hidden");
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace mz {

/// The "from" of a transition that may leave any state.
inline constexpr std::string_view kAnyState = "*";

struct AnimatorStateDef {
  std::string name;
  ClipHandle clip;                   // may be empty: the state then holds the pose and ends at once
  float speed = 1;
  std::optional<WrapMode> wrapMode;  // unset: the clip's own
  std::string endEvent;              // fired (as an event of that name) each time a once clip ends here

  WrapMode wrap() const { return wrapMode ? *wrapMode : (clip ? clip->wrapMode() : WrapMode::kOnce); }
  float length() const { return clip ? clip->length() : 0; }
};

struct AnimatorTransition {
  std::string from;     // a state name, or kAnyState
  std::string trigger;  // "" : taken when the from-state's once clip ends
  std::string to;
  float fadeLength = 0;  // seconds of blending from the pose at the moment of the transition
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  /// Adds a state (or replaces the one of that name); the first state added is the default.
  AnimatorStateDef& AddState(std::string name, ClipHandle clip = nullptr);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  const std::string& defaultState() const { return defaultState_; }

  /// Leaves `from` (or any state, with kAnyState) when `trigger` is set.
  AnimatorController& AddTransition(std::string from, std::string trigger, std::string to, float fadeLength = 0);
  /// Leaves `from` when its once clip reaches its end.
  AnimatorController& AddExitTransition(std::string from, std::string to, float fadeLength = 0);

  const std::vector<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  /// Index of the named state, or -1.
  int FindState(std::string_view name) const;

  /// The transition `trigger` takes out of state `from`: the state's own first, then any-state
  /// ones, each in the order added. Null when there is none.
  const AnimatorTransition* FindTriggerTransition(std::string_view from, std::string_view trigger) const;
  const AnimatorTransition* FindExitTransition(std::string_view from) const;

  /// Empty when every transition names known states and there is a default; otherwise says what
  /// is wrong (content checks and loaders use it).
  std::string Validate() const;

 private:
  std::string name_;
  std::string defaultState_;
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorTransition> transitions_;
};

using ControllerHandle = std::shared_ptr<const AnimatorController>;

}  // namespace mz
